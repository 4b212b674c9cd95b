#pragma once
// The coin systems kept by the device side: the bridge requests on them (ScoreSysModel), the
// process-wide cache of their balances (ScoreInfoSys) and the main server's custom coins
// (CustomCoinModel).
//
// The custom coins are stored by the currency mall, which stands above the core and is reached
// through ports::CurrencyMall.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/action.h"
#include "platform/data/json.h"
#include "reward/core/user_score_info.h"

namespace reward {

struct CoinSysConfig {
  std::string configName;
  std::string icon;
  std::string sysCode;
  std::int32_t withdrawAble = 0;
  double convertCoin = 0;
  BG_RECORD(CoinSysConfig, configName, icon, sysCode, withdrawAble, convertCoin)
};

struct CoinSysModel {
  double coin = 0;
  std::string sysCode;
  double totalAdd = 0;
  double convertCoin = 0;
  std::string balance;
  BG_RECORD(CoinSysModel, coin, sysCode, totalAdd, convertCoin, balance)
};

struct CoinSysDetailModel {
  std::string backup;
  std::string requestNo;
  double beforeCoin = 0;
  double actualCoin = 0;
  double operateCoin = 0;
  BG_RECORD(CoinSysDetailModel, backup, requestNo, beforeCoin, actualCoin, operateCoin)
};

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

class ScoreInfoSys {
 public:
  // (sysCode, balance) on every balance change.
  static platform::Action<std::string, double> scoreSyncListener;
  // The last configuration list; none until one arrived.
  static std::optional<std::vector<CoinSysConfig>> coinConfigArr;
  static std::map<std::string, CoinSysModel, std::less<>> coinModelDic;

  // Forgets the list, the balances and the handlers (tests).
  static void Reset();

  static void InitUserScoreInfo();
  // One balance request per coin row of the configuration asset.
  static void UpdateUserAllScoreInfo();
  // Changes a cached balance only; the listeners hear of it either way.
  static void UpdateScore(const std::string& sysCode, double coinAmount);
  static std::optional<CoinSysModel> GetUserScoreInfoBySysCode(std::string_view sysCode);
};

class CustomCoinModel {
 public:
  using Finish = std::function<void(double)>;

  static constexpr std::string_view kTotalCoinPath = "/custom/coin/total";
  static constexpr std::string_view kAddCoinPath = "/custom/coin/add";
  static constexpr std::string_view kRequestBody = "{}";
  static constexpr std::string_view kTotalMember = "totalCoin";
  static constexpr std::string_view kRateMember = "showRate";
  static constexpr std::string_view kAddedMember = "addCoin";
  // Used for a credit while no mall gives its show rate.
  static constexpr double kFallbackShowRate = 1;

  // Never fails towards the caller: a refused or failed request gives 0.
  static void ReqTotalCoin(Finish finish);
  // finish gets the credit in shown units.
  static void ReqAddCoin(Finish finish);
};

}  // namespace reward
