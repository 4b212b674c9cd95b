/*
 * Shows a newcomer's reward and sends the player on to collect it. Show keeps the amount in a
 * static and opens the view; Start may replace it with the model's offer before filling the
 * labels. Withdraw then splits by reward type: type 1 opens the withdrawal view and closes this
 * one on success, while the others open the points mall and close at once. Because the amount is
 * static, both ways can still read it after the view has closed.
 */
#include "reward/cashout/qn_novice_task_reward_view.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/ports.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/ad_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"

namespace reward::cashout {

std::optional<QnNewUserAmount> QnNoviceTaskRewardView::withdrawAmount;

namespace {
// The amount survives the view, so it has to be cleared on a reset, or Start could fall back on an
// offer from before it.
const bool kForgetsNoviceAmount = [] {
  platform::ProcessState::OnEveryReset(&QnNoviceTaskRewardView::withdrawAmount,
                                       [] { QnNoviceTaskRewardView::withdrawAmount.reset(); });
  return true;
}();

constexpr std::string_view kLogPrefix = "QnNoviceTaskRewardView: ";

void PlayNoviceAd() {
  AdModel::Play(ValueName(ExtendsSceneType::NoviceTask), AdType::reward, BannerType::size_smart);
}
}  // namespace

void QnNoviceTaskRewardView::Bind(platform::Binding<QnNoviceTaskRewardView>& b) {
  b.Field("amountText", &QnNoviceTaskRewardView::amountText)
      .Field("light", &QnNoviceTaskRewardView::light)
      .Field("noThanksBtn", &QnNoviceTaskRewardView::noThanksBtn)
      .Method("OnWithdrawClick", &QnNoviceTaskRewardView::OnWithdrawClick)
      .Method("OnNoThanksBtnClick", &QnNoviceTaskRewardView::OnNoThanksBtnClick);
}
BG_REGISTER_COMPONENT(QnNoviceTaskRewardView);

void QnNoviceTaskRewardView::Show(const QnNewUserAmount& amount) {
  withdrawAmount = amount;
  SDKUIManager::Instance().ShowView(ExtendsSceneType::NoviceTaskReward);
}

// For reward type 1 the amount is divided by the coin rate: 5000 at a rate of 1000 shows as 5.
// Other types show it undivided, as does a missing rate or one of 0 or less, which also rules out
// a division by zero.
double QnNoviceTaskRewardView::ShownAmount(const QnNewUserAmount& amount) {
  const auto& record = UserScoreInfo::coinInfo;
  if (amount.rewardType != 1 || !record || record->rate <= 0) return amount.cash;
  return amount.cash / record->rate;
}

void QnNoviceTaskRewardView::Start() {
  // The model's offer is the newer one; the one Show kept stands in when the model has none.
  if (std::optional<QnNewUserAmount> offer = ports::NoviceTaskCommonData()) withdrawAmount = offer;
  // Leaves before the page is reported and the native ad requested, so a view with nothing to show
  // does neither.
  if (!withdrawAmount) {
    platform::Log::Warning(std::string(kLogPrefix) + "no envelope to show");
    CloseView();
    return;
  }
  const QnNewUserAmount& amount = *withdrawAmount;
  std::string text = DoubleExtensions::ToCurrencyString(ShownAmount(amount), true);
  if (amount.rewardType == 1) {
    // Before a login there is no account to take a symbol from, and the number stands alone.
    std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
    SetText(amountText, symbol + text);
  } else {
    SetText(amountText, text);
  }
  // For types other than 1 the refusal button is scaled to nothing; its object stays active.
  const float scale = amount.rewardType == 1 ? 1.0f : 0.0f;
  if (platform::Button* b = noThanksBtn.Get())
    b->transform().SetLocalScale(platform::Vector3{scale, scale, scale});
  // Half a turn repeats without end. Each restart jumps back to the starting angle, so the picture
  // has to look the same upside down for the spin to seem even.
  if (platform::Transform* glow = light.Get()) {
    platform::DOLocalRotate(*glow, {0, 0, 180}, kLightSeconds)
        .SetLoops(-1, platform::LoopType::Restart)
        .SetEase(platform::Ease::Linear);
  }
  SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_page_show);
  platform::Ref<QnNoviceTaskRewardView> self(this);
  // The answer may come after the view is gone, hence the Ref. Only an ad that was really shown
  // raises the lower edge of the child, which makes room beneath it.
  AdModel::ShowNative(gameObject().name(), RaycasterOf(*this), [self](bool shown) {
    if (!shown || !self) return;
    platform::Transform* child = self->transform().Find(std::string(kLiftedChild));
    platform::RectTransform* rect = child ? child->gameObject().rectTransform() : nullptr;
    if (rect) rect->SetOffsetMin({0, kNativeLift});
  });
}

void QnNoviceTaskRewardView::OnWithdrawClick() {
  Withdraw();
}

void QnNoviceTaskRewardView::Withdraw() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_withdraw_click);
  if (!withdrawAmount) return;
  if (withdrawAmount->rewardType == 1) {
    auto info = std::make_shared<QnWithdrawInfo>();
    // The undivided amount is passed on, not the value from ShownAmount that the player sees.
    info->amount = withdrawAmount->cash;
    info->type = QnWithdrawType::new_user_envelope;
    info->id = 1;
    info->withdrawType = std::string(kDefaultWithdrawType);
    info->payIcon = std::string(kDefaultWithdrawType);
    platform::Ref<QnNoviceTaskRewardView> self(this);
    // Until the withdrawal succeeds this view stays open, so a player who gives up there comes
    // back to the offer. The ad check reads the static after CloseView, which works because the
    // amount is not part of the view.
    QnWithdrawView::ShowView(info, [self] {
      SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_withdraw_success);
      SDKExtendsAFReport::Report(SDKExtendsReportAFEvent::novice_task_withdraw_success);
      ports::ClearNewUserAmount();
      if (self) self->CloseView();
      if (withdrawAmount && withdrawAmount->video == 1) PlayNoviceAd();
    });
    return;
  }
  ports::PointsMallShow();
  CloseView();
  if (withdrawAmount && withdrawAmount->video == 1) {
    // Cleared before the ad starts, so the same stored amount does not play it a second time.
    withdrawAmount->video = 0;
    PlayNoviceAd();
  }
}

void QnNoviceTaskRewardView::OnNoThanksBtnClick() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_page_quit);
  CloseView();
}

void QnNoviceTaskRewardView::CloseView() {
  // Start asks for a native ad for this view, so closing goes through DestroyWithNative instead of
  // a plain Destroy. A locked view stays open.
  if (!isLockView) DestroyWithNative();
}

}  // namespace reward::cashout
