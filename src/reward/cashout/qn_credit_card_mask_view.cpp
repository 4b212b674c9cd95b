/*
 * Runs the pop-up in one of two modes, which Init leaves in static members for Awake and Update to
 * read, so Init has to come before the view awakes. In guide mode a tap leads through
 * ClaimBtnEvent to the withdrawal view; in the other mode Update paces the lines and then shows
 * the close button. Both ways out pass through CloseView, which sets the stored flag that
 * QnCreditCardView reads when it next offers the pop-up.
 */
#include "reward/cashout/qn_credit_card_mask_view.h"

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/process_state.h"
#include "platform/data/template.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/ports.h"
#include "reward/cashout/qn_credit_card_view.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/ad_model.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"

namespace reward::cashout {

bool QnCreditCardMaskView::_isGuide = false;
std::optional<QnNewUserAmount> QnCreditCardMaskView::_amount;

namespace {
// The statics outlive the view, so a reset has to clear them or an old mode and offer would stay
// behind. The constant is there for its initializer, which registers the hook.
const bool kForgetsMask = [] {
  platform::ProcessState::OnEveryReset(&QnCreditCardMaskView::_amount, [] {
    QnCreditCardMaskView::_isGuide = false;
    QnCreditCardMaskView::_amount.reset();
  });
  return true;
}();
}  // namespace

void QnCreditCardMaskView::Bind(platform::Binding<QnCreditCardMaskView>& b) {
  b.Field("btn_close", &QnCreditCardMaskView::btn_close)
      .Field("btn_claim", &QnCreditCardMaskView::btn_claim)
      .Field("btn_close_mask", &QnCreditCardMaskView::btn_close_mask)
      .Field("txts", &QnCreditCardMaskView::txts)
      .Method("ClaimBtnEvent", &QnCreditCardMaskView::ClaimBtnEvent);
}
BG_REGISTER_COMPONENT(QnCreditCardMaskView);

void QnCreditCardMaskView::Init(bool isGuide, const std::optional<QnNewUserAmount>& amount) {
  if (isGuide) SDKExtendsReport::Report(SDKExtendsReportEvent::credit_card_novice_show);
  _isGuide = isGuide;
  _amount = amount;
}

void QnCreditCardMaskView::Awake() {
  // The listeners hold a Ref and look the view up on each click, so a click that arrives after the
  // view is gone does nothing.
  platform::Ref<QnCreditCardMaskView> self(this);
  if (platform::Button* b = btn_close.Get()) {
    b->onClick.AddListener([self] {
      if (QnCreditCardMaskView* view = self.Get()) view->CloseView();
    });
  }
  // Despite its name this button claims, and it is active in guide mode only.
  if (platform::Button* b = btn_close_mask.Get()) {
    b->onClick.AddListener([self] {
      if (QnCreditCardMaskView* view = self.Get()) view->ClaimBtnEvent();
    });
    b->gameObject().SetActive(_isGuide);
  }
  SetActive(btn_claim, _isGuide);
  if (platform::Button* b = btn_close.Get()) b->gameObject().SetActive(false);
  if (!_isGuide) {
    for (std::size_t i = 0; i < txts.size(); ++i) SetActive(txts[i], i == 0);
  }
}

// With three lines, the first stands from Awake, the second and third come after one and two
// seconds, and after three timeIndex equals 3 and the close button appears. Setting _time to 0
// drops any surplus, so one long frame reveals a single line.
void QnCreditCardMaskView::Update() {
  const int lines = static_cast<int>(txts.size());
  if (_isGuide || timeIndex >= lines) return;
  _time += platform::Time::deltaTime();
  if (_time < kLineSeconds) return;
  _time = 0;
  ++timeIndex;
  if (timeIndex < lines) SetActive(txts[static_cast<std::size_t>(timeIndex)], true);
  if (timeIndex == lines) {
    if (platform::Button* b = btn_close.Get()) b->gameObject().SetActive(true);
  }
}

void QnCreditCardMaskView::CloseView() {
  // A locked view neither closes nor stores the flag.
  if (isLockView) return;
  Destroy();
  QnCreditCardView::SetCreditCardEntranceGuide(1);
}

void QnCreditCardMaskView::ClaimBtnEvent() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::credit_card_novice_withdraw_click);
  auto info = std::make_shared<QnWithdrawInfo>();
  // The server decides the amount.
  info->amount = 0;
  info->type = QnWithdrawType::new_user_envelope;
  info->id = 1;
  info->withdrawType = std::string(LoginConfig::kCommonDefault);
  info->payIcon = std::string(LoginConfig::kCommonDefault);
  // Copied out now because the callback runs later, when this view is closed and another Init may
  // have replaced _amount. Without an offer the value is 0 and no ad plays.
  const std::int32_t video = _amount ? _amount->video : 0;
  QnWithdrawView::ShowView(info, [video] {
    SDKExtendsReport::Report(SDKExtendsReportEvent::credit_card_novice_withdraw_success);
    SDKExtendsAFReport::Report(SDKExtendsReportAFEvent::novice_task_withdraw_success);
    if (video == 1)
      AdModel::Play(std::string(QnCreditCardView::kAdPlacement), AdType::reward, BannerType::size_smart, {});
    ports::ClearNewUserAmount();
  });
  CloseView();
}

}  // namespace reward::cashout
