#pragma once
// The bonus-pool button: the total bonus counting to each new value, a countdown to the next day
// while yesterday's pool cannot be cashed out, a tap that opens the pool's screen, and one
// automatic opening per day. The server's Balance switch decides whether it shows and takes taps.
#include <optional>
#include <string_view>

#include "platform/core/action.h"
#include "platform/core/scene.h"
#include "reward/core/ad_rebate_coin_info.h"
#include "reward/extensions/tasks/midnight_countdown.h"

namespace platform {
template <class T>
class Binding;
class Text;
}  // namespace platform

namespace reward {

class QnBonusPoolEntrance : public platform::Component {
 public:
  static void Bind(platform::Binding<QnBonusPoolEntrance>& b);

  // The game screen's bonus button carries these children; the reward layer adds the component.
  static constexpr std::string_view kBonusTextPath = "BonusTxt";
  static constexpr std::string_view kTimeTextPath = "Timer/TimeTex";
  static constexpr float kCountSeconds = 1.5F;
  static constexpr double kDaySeconds = tasks::kDaySeconds;

  // The button's entrance: its component, added with its texts on first use.
  static QnBonusPoolEntrance& Of(platform::GameObject& button);

  platform::Ref<platform::Text> bonusTxt;
  // Its parent is the timer panel.
  platform::Ref<platform::Text> timeTex;
  std::optional<QnAdRebateCoinInfo> _info;
  float _time = 0;
  float targetTime = 0.8F;
  double _updateTime = 0;
  double bonus = 0;
  double bonusOrig = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  // A copy holds no handlers of its own yet.
  void OnCloned(const platform::CloneMap&) override {
    balanceToken_ = 0;
    infoToken_ = 0;
  }

  void FlushUI();
  void DiamondCurrencyUpdate(double coin, double bonus);
  void UpdateInfo(const QnAdRebateCoinInfo& info);
  void ResetTime();
  void AutoShow();
  void OpenBonusPool();

 private:
  void SetTimerShown(bool shown);

  // Handler tokens while enabled; 0 when none.
  platform::ActionToken balanceToken_ = 0;
  platform::ActionToken infoToken_ = 0;
};

}  // namespace reward
