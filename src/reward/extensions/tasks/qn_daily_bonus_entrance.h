#pragma once
// The daily-bonus button: shown while the daily_bonus switch is on, a tip marker while the envelope
// or today's bonus can still be claimed, else a countdown to the next day; a tap opens the
// daily-bonus screen, which also opens by itself once per day.
#include <optional>
#include <string_view>

#include "platform/core/action.h"
#include "platform/core/scene.h"
#include "reward/extensions/tasks/midnight_countdown.h"
#include "reward/extensions/tasks/qn_daily_bonus_config_model.h"

namespace platform {
template <class T>
class Binding;
class Text;
}  // namespace platform

namespace reward {

class QnDailyBonusEntrance : public platform::Component {
 public:
  static void Bind(platform::Binding<QnDailyBonusEntrance>& b);

  static constexpr double kDaySeconds = tasks::kDaySeconds;

  // The button's entrance: its component, or one added when the button has none.
  static QnDailyBonusEntrance& Of(platform::GameObject& button);

  // Whether the day holds nothing more to claim: the envelope taken, and today's bonus taken or
  // none at all.
  static bool Settled(const QnDailyBonusConfigModel& info);

  std::optional<QnDailyBonusConfigModel> _info;
  platform::Ref<platform::Text> timeTex;
  platform::Ref<platform::GameObject> tips;
  float _time = 0;
  float targetTime = 0.8F;
  double _updateTime = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnCloned(const platform::CloneMap&) override { infoToken_ = 0; }

  void FlushUI();
  void UpdateInfo(const QnDailyBonusConfigModel& info);
  void ResetTime();
  void AutoShow();
  void OpenView();

 private:
  void SetTimerShown(bool shown);

  platform::ActionToken infoToken_ = 0;
};

}  // namespace reward
