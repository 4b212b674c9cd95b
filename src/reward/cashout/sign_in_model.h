#pragma once
// The daily sign-in's scene model: a seven-day calendar. It has no source of its state and no
// switch of its own yet: every opening is refused, nothing fills `config`, and a claim is handed
// to nobody.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/ov_data_common.h"
#include "reward/core/view_model.h"

namespace reward::cashout {

struct OvSignConfig {
  // Today's cell, 0 for the first of the seven days.
  std::int32_t currentDay = 0;
  // 1 once today's reward was claimed.
  std::int32_t checkedToday = 0;
  // At most seven, in day order.
  std::vector<OvAward> awards;
  BG_RECORD(OvSignConfig, currentDay, checkedToday, awards)
};

struct OvData_Sign : OvDataCommon {
  OvSignConfig config;
  BG_RECORD_WITH_BASE(OvData_Sign, OvDataCommon, config)
};

class SignInModel : public ViewModel<SignInModel> {
 public:
  static constexpr SceneType kScene = SceneType::SignIn;
  static constexpr std::int32_t kLastDay = 6;

  OvSignConfig config;
  bool isAutoShow = false;

  void Show(bool isLimitShow, std::shared_ptr<SDKViewLifeListener> listener);
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override { Show(true, std::move(listener)); }
  void AutoShow(std::shared_ptr<SDKViewLifeListener> listener) { Show(true, std::move(listener)); }
  // Calls `fail` at once.
  void ReqStar(Action success, Action fail) override;
  void ReqFinished(Action, Action) override {}
  std::optional<std::string> GetSignCheckDay() const override { return std::to_string(config.currentDay); }
  bool IsUpLimit() const override { return config.checkedToday == 1 || config.currentDay > kLastDay; }

  static void Install();
};

}  // namespace reward::cashout
