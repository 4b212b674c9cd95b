#pragma once
// The process-wide cache of the coin systems' list and balances.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/action.h"
#include "reward/core/coin_sys_config.h"
#include "reward/core/coin_sys_model.h"

namespace reward {

class ScoreInfoSys {
 public:
  // (sysCode, balance) on every balance change.
  static platform::Action<std::string, double> scoreSyncListener;
  // The last configuration list; none until one arrived.
  static std::optional<std::vector<CoinSysConfig>> coinConfigArr;
  static std::map<std::string, CoinSysModel, std::less<>> coinModelDic;

  // Forgets the list, the balances and the handlers (tests).
  static void Reset();
  // Registers Reset with the process state. The members are public, so every function here and
  // every writer of them calls it first.
  static void FirstUse();

  static void InitUserScoreInfo();
  // One balance request per coin row of the configuration asset.
  static void UpdateUserAllScoreInfo();
  // Changes a cached balance only; the listeners hear of it either way.
  static void UpdateScore(const std::string& sysCode, double coinAmount);
  static std::optional<CoinSysModel> GetUserScoreInfoBySysCode(std::string_view sysCode);
};

}  // namespace reward
