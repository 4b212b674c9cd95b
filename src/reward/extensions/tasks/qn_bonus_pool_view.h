#pragma once
// The bonus pool's screen: the pool that may be cashed out today (the record's yesterday's pool)
// and the one still filling, each as units and money; the one cash-out of yesterday's pool, a tip
// about the minimum, and the ways to the withdrawal history and the rules.
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/ad_rebate_coin_info.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
}  // namespace platform

namespace reward {

class QnBonusPoolView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnBonusPoolView>& b);

  // What the today texts show once the pool is taken; also the "no" of the withdraw report.
  static constexpr std::string_view kPlaceholder = "--";
  static constexpr std::string_view kTakenTipKey = "bonus_pool_tip_taken";
  static constexpr std::string_view kMinimumTipKey = "bonus_pool_tip_minimum";
  static constexpr float kTipSeconds = 2;

  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::Button> helpBtn;
  platform::Ref<platform::Button> withdrawBtn;
  platform::Ref<platform::Button> tipBtn;
  platform::Ref<platform::Button> recordBtn;
  platform::Ref<platform::Text> todayCoin;
  platform::Ref<platform::Text> todayAmount;
  platform::Ref<platform::Text> tomorrowCoin;
  platform::Ref<platform::Text> tomorrowAmount;
  QnAdRebateCoinInfo _adRebateCoinInfo;
  bool isCanWithdraw = false;

  void Start() override;
  void CloseView() override;

  void OnTipsClick();
  void OnWithdrawClick();
  void OnRecordClick();
  void OnHelpClick();
  // The server took the cash-out: the pool is taken everywhere it is shown.
  void OnWithdrawSuccess();
};

}  // namespace reward
