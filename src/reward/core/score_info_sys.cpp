/*
 * Keeps the coin balances by system code and tells listeners when one arrives or changes.
 * InitUserScoreInfo requests the configuration list and then one balance per configured row, and
 * the replies fill the static members through ScoreSysModel's callbacks. Until a balance has
 * arrived, its lookup returns none.
 */
#include "reward/core/score_info_sys.h"

#include "platform/core/process_wide.h"
#include "reward/core/score_sys_model.h"
#include "reward/core/sdk_config.h"

namespace reward {

platform::Action<std::string, double> ScoreInfoSys::scoreSyncListener;
std::optional<std::vector<CoinSysConfig>> ScoreInfoSys::coinConfigArr;
std::map<std::string, CoinSysModel, std::less<>> ScoreInfoSys::coinModelDic;

void ScoreInfoSys::FirstUse() {
  static platform::ResetOnUse reset;
  reset.Use([] { ScoreInfoSys::Reset(); });
}

void ScoreInfoSys::Reset() {
  scoreSyncListener.Clear();
  coinConfigArr.reset();
  coinModelDic.clear();
}

void ScoreInfoSys::InitUserScoreInfo() {
  FirstUse();
  // No callbacks are needed, since GetCoinConfigList stores the list in coinConfigArr itself.
  ScoreSysModel::GetCoinConfigList(nullptr, nullptr);
  UpdateUserAllScoreInfo();
}

void ScoreInfoSys::UpdateUserAllScoreInfo() {
  FirstUse();
  const std::vector<CoinCodes>& rows = SDKConfig::Instance().currencyConfig;
  if (rows.empty()) return;
  // One action for every row: each answer is filed under the code it carries.
  const ScoreSysModel::Success<CoinSysModel> shared = [](const CoinSysModel& model) {
    coinModelDic.insert_or_assign(model.sysCode, model);
    scoreSyncListener.Invoke(model.sysCode, model.coin);
  };
  for (const CoinCodes& row : rows) ScoreSysModel::GetUserCoinInfo(row.sysCode, shared, nullptr);
}

void ScoreInfoSys::UpdateScore(const std::string& sysCode, double coinAmount) {
  FirstUse();
  // A code without a cached model gets no entry from a bare amount, so its lookup still returns
  // none although the listeners have heard the amount.
  if (auto cached = coinModelDic.find(sysCode); cached != coinModelDic.end())
    cached->second.coin = coinAmount;
  scoreSyncListener.Invoke(sysCode, coinAmount);
}

std::optional<CoinSysModel> ScoreInfoSys::GetUserScoreInfoBySysCode(std::string_view sysCode) {
  FirstUse();
  auto cached = coinModelDic.find(sysCode);
  if (cached == coinModelDic.end()) return std::nullopt;
  return cached->second;
}

}  // namespace reward
