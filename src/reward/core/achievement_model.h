#pragma once
// The achievement steps on the main server: the state, the claim of a reached step and the doubling
// of a claimed award, and the achievement advertisement's reports.
//
// Each request calls exactly one of its callbacks. `fail` gets the server's message, "" for a
// refusal without one or a reply that cannot be read, or the transport's error text. A loading
// overlay shown for a request is hidden on every outcome.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reward/core/ov_data_common.h"

namespace reward {

struct OvAchievementConfig {
  std::vector<std::int32_t> scores;
  BG_RECORD(OvAchievementConfig, scores)
};

struct OvData_Achievement : OvDataCommon {
  OvAchievementConfig config;
  BG_RECORD_WITH_BASE(OvData_Achievement, OvDataCommon, config)
};

class AchievementModel {
 public:
  using Success = std::function<void(const std::shared_ptr<OvData_Achievement>&)>;
  using Fail = std::function<void(const std::string&)>;

  static constexpr std::string_view kStatePath = "/achievement/state";
  static constexpr std::string_view kClaimPath = "/achievement/claim";
  static constexpr std::string_view kDoublePath = "/achievement/double";
  static constexpr std::string_view kDoubleBody = "{\"double\":1}";

  static AchievementModel& Instance();

  void GetData(bool showLoading, Success success, Fail fail);
  void ReachReward(bool showLoading, Success success, Fail fail);
  // `success` gets `data` itself, with the doubled amount and the new balance.
  void DoubleReward(bool showLoading, std::shared_ptr<OvData_Achievement> data, Success success, Fail fail);

  void ShowLoading();
  void HideLoading();

  void AdShow();
  void AdClick();
  void AdSuccess();
  void AdFailed();
};

}  // namespace reward
