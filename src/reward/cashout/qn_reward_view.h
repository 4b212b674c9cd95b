#pragma once
// The common reward pop-up: the coins and bonus just won, or a cash amount that is cashed out when
// it closes, with an offer to double the coins by a rewarded advertisement. It also owns the
// advertisement reward path of the reward boxes and mini-games: play, ask the ad rebate, show what
// it paid and count the show on the scene's pacing.
//
// The amounts are shared statics: one reward pop-up at a time. Advertisement and request callbacks
// hold a handle to the view: when it is gone they still pay, store and report, and skip the layout.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "platform/data/date_time.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/core/ad_rebate_model.h"
#include "reward/core/qn_common_view.h"
#include "reward/core/scene_type.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
}  // namespace platform

namespace reward {
class ViewModelBase;
}  // namespace reward

namespace reward::cashout {

class QnRewardView : public QnCommonView {
 public:
  static void Bind(platform::Binding<QnRewardView>& b);

  using Action = std::function<void()>;
  using CountedModel = std::function<ViewModelBase&()>;

  // The reports' one value: the placement.
  static constexpr std::string_view kPlacementKey = "placement";
  static constexpr std::string_view kChristmasPlacement = "ChristmasReward";
  // The child lifted above the native advertisement.
  static constexpr std::string_view kLiftedChild = "Panel";
  static constexpr float kNativeLift = 150.0f;
  // Debug taps: each within this many milliseconds of the last; this many open the log panel.
  static constexpr double kDebugTapMilliseconds = 250.0;
  static constexpr std::int32_t kDebugTaps = 8;

  static double rewardCoins;
  static double rewardBonus;
  static bool isCanDouble;
  static std::string adPlacement;
  static std::shared_ptr<QnWithdrawInfo> withdrawInfo;

  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::Button> claimBtn;
  platform::Ref<platform::Button> doubleBtn;
  platform::Ref<platform::GameObject> balanceContent;
  platform::Ref<platform::Text> balanceTxt;
  platform::Ref<platform::GameObject> bonusContent;
  platform::Ref<platform::Text> bonusTxt;
  platform::Ref<platform::GameObject> moneyContent;
  platform::Ref<platform::Text> moneyTxt;
  platform::Ref<platform::Button> debugBtn;
  std::int32_t click = 0;
  platform::DateTime lastClickTime = platform::DateTime::MinValue();

  // The advertisement reward path of a box (isShowAd true) or a mini-game (false).
  static void ShowView(const std::string& placement, bool isShowAd, bool canDouble);
  // Amounts already paid.
  static void ShowView(double coin, double bonus, bool doubles, const std::string& placement);
  // An ad-rebate reply; the placement stays.
  static void ShowView(const AdRebateInfo& info, bool doubles);
  // A cash amount; closing starts its cash-out.
  static void ShowView(std::shared_ptr<QnWithdrawInfo> info, bool doubles);
  // The Christmas advertisement reward; rewardFinish runs whenever the advertisement paid out.
  static void ShowChristmasReward(Action rewardFinish);

  // Scene models the reward path counts shows on, by scene type; each model registers itself.
  // Only the box and mini-game scenes below are ever counted.
  static void RegisterCountedModel(SceneType scene, CountedModel model);
  // Counts one show of the placement's scene (lastShowTime now, play count + 1); other placements
  // count nothing.
  static void CountShow(const std::string& placement);
  // Whether the placement's scene is counted by the reward path.
  static bool IsCounted(const std::string& placement);

  void CloseView() override;
  void DoublesClick();
  void OpenDebug();

  void Awake() override;
  void Start() override;

 private:
  static void OpenPopup();
  static void OnPathRebate(const AdRebateInfo& info);
  static void OnDoubleRebate(platform::Ref<QnRewardView> self, const AdRebateInfo& info);
  void Layout();
};

}  // namespace reward::cashout
