#pragma once
// The bridge requests on the coin systems kept by the device side.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/coin_sys_config.h"
#include "reward/core/coin_sys_model.h"

namespace reward {

struct CoinSysDetailModel {
  std::string backup;
  std::string requestNo;
  double beforeCoin = 0;
  double actualCoin = 0;
  double operateCoin = 0;
  BG_RECORD(CoinSysDetailModel, backup, requestNo, beforeCoin, actualCoin, operateCoin)
};

// The answer to a credit or a debit.
struct CoinSysCreditsModel {
  double optCoin = 0;
  CoinSysConfig userCoin;
  CoinSysDetailModel userCoinDetail;
  BG_RECORD(CoinSysCreditsModel, optCoin, userCoin, userCoinDetail)
};

// Every action may be empty. A reply without the success or failure status runs neither; a
// success whose record cannot be read runs fail, so a caller gets at most one action per request.
class ScoreSysModel {
 public:
  using Fail = std::function<void()>;
  template <class T>
  using Success = std::function<void(const T&)>;

  static void GetCoinConfigList(Success<std::vector<CoinSysConfig>> success, Fail fail);
  static void GetUserCoinInfo(const std::string& sysCode, Success<CoinSysModel> success, Fail fail);
  static void GenerateCoinSysCode(const std::string& sysCode, Success<CoinSysConfig> success, Fail fail);
  static void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                     Success<std::string> success, Fail fail);
  // coinCount goes to the device in the device's number format.
  static void AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                           double coinCount, Success<CoinSysCreditsModel> success, Fail fail);
  static void SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                           double coinCount, Success<CoinSysCreditsModel> success, Fail fail);
};

}  // namespace reward
