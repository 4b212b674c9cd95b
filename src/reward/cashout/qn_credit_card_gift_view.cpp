#include "reward/cashout/qn_credit_card_gift_view.h"

#include <cstdint>
#include <utility>

#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"

namespace reward::cashout {

void QnCreditCardGiftView::Bind(platform::Binding<QnCreditCardGiftView>& b) {
  b.Field("GiftView", &QnCreditCardGiftView::GiftView)
      .Field("btnClaim", &QnCreditCardGiftView::btnClaim)
      .Field("EmailInputView", &QnCreditCardGiftView::EmailInputView)
      .Field("emailInput", &QnCreditCardGiftView::emailInput)
      .Field("btnBind", &QnCreditCardGiftView::btnBind)
      .Field("btnClose", &QnCreditCardGiftView::btnClose)
      .Method("OnClaimClick", &QnCreditCardGiftView::OnClaimClick)
      .Method("BindEmail", &QnCreditCardGiftView::BindEmail);
}
BG_REGISTER_COMPONENT(QnCreditCardGiftView);

void QnCreditCardGiftView::Awake() {
  SetActive(GiftView, true);
  SetActive(EmailInputView, false);
  platform::WireClick(btnClaim, *this, &QnCreditCardGiftView::OnClaimClick);
  platform::WireClick(btnBind, *this, &QnCreditCardGiftView::BindEmail);
  platform::WireClick(btnClose, *this, &QnCommonView::CloseView);
}

void QnCreditCardGiftView::OnClaimClick() {
  SetActive(GiftView, false);
  SetActive(EmailInputView, true);
}

void QnCreditCardGiftView::BindEmail() {
  const std::string email = Trim(InputOf(emailInput));
  if (!std::regex_match(email, _regEmail)) {
    QnToastView::ShowEmailFail();
    return;
  }
  QnSDKCommon::ShowLoading();
  platform::Ref<QnCreditCardGiftView> self(this);
  auto answer = [self, email](std::int64_t code, const std::string& msg) {
    if (code != 0) {
      QnSDKCommon::HideLoading();
      platform::Log::Warning(std::string(kLogPrefix) + "e-mail binding refused, " +
                             FailureText(code, msg, true));
      QnToastView::ShowEmailFail();
      return;
    }
    QnSDKCommon::HideLoading();
    if (FrameConst::loginInfo) FrameConst::loginInfo->accountDto.email = email;
    SDKExtendsReport::Report(SDKExtendsReportEvent::email_send,
                             bridge::TextMap{{std::string(SDKReport::kPageKey), std::string(kReportPage)}});
    if (QnCreditCardGiftView* view = self.Get()) view->CloseView();
    QnToastView::Show(std::string(kBoundToast), false, QnToastView::kShortSeconds);
  };
  auto lost = [](std::int64_t code, const std::string& text) {
    platform::Log::Warning(std::string(kLogPrefix) + "e-mail binding failed, " +
                           FailureText(code, text, true));
    QnSDKCommon::HideLoading();
    QnToastView::ShowNetworkError();
  };
  frame::ServerRequestOptions options;
  options.sensitive = true;
  StartUnread(FrameConst::AccountServerHost() + std::string(QnWithdrawView::kEmailBindPath),
              QnWithdrawView::EmailBody(email), std::move(answer), std::move(lost), options);
}

}  // namespace reward::cashout
