/*
 * Carries the delivery form from opening to a booked exchange. Start wires the buttons and calls
 * Init, which copies the tab, the prepared withdrawal and the success callback out of the shared
 * model and refills the mail field. OKClick then runs a chain in which a step starts only from the
 * callback of the one before: check the address, bind the account, place the withdrawal, tell the
 * mall, close.
 */
#include "reward/extensions/malls/qn_confirm_information_view.h"

#include <string>
#include <utility>

#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/qn_account_info.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/ad_model.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/malls/mall_constants.h"
#include "reward/extensions/malls/qn_confirm_information_model.h"

namespace reward {

namespace {
// Kept in clear: it only fills the next form.
platform::Stored<std::string> lastEmail{std::string(QnConfirmInformationView::kEmailKey), ""};
}  // namespace

void QnConfirmInformationView::Bind(platform::Binding<QnConfirmInformationView>& b) {
  b.Field("name", &QnConfirmInformationView::name)
      .Field("phone", &QnConfirmInformationView::phone)
      .Field("address", &QnConfirmInformationView::address)
      .Field("code", &QnConfirmInformationView::code)
      .Field("mail", &QnConfirmInformationView::mail)
      .Field("ok", &QnConfirmInformationView::ok)
      .Field("close", &QnConfirmInformationView::close)
      .Field("bg", &QnConfirmInformationView::bg)
      .Method("OKClick", &QnConfirmInformationView::OKClick);
}
BG_REGISTER_COMPONENT(QnConfirmInformationView);

void QnConfirmInformationView::Start() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::Points_Mall_information_page_show);
  // The listeners hold a Ref and test it first, so a click that arrives after the view is gone
  // does nothing.
  platform::Ref<QnConfirmInformationView> self(this);
  if (platform::Button* b = ok.Get()) {
    b->onClick.AddListener([self] {
      if (self && !self->isLockView) self->OKClick();
    });
  }
  if (platform::Button* b = close.Get()) {
    b->onClick.AddListener([self] {
      if (self) self->CloseView();
    });
  }
  Init();
  AdModel::ShowNative(gameObject().name(), cashout::RaycasterOf(*this));
}

void QnConfirmInformationView::Init() {
  // The form works on its own copies, so model fields set later do not reach an open form; the
  // withdrawal object itself stays shared through its pointer.
  const QnConfirmInformationModel& model = QnConfirmInformationModel::Instance();
  pointsMallEnum = model.pointsMallEnum;
  _withdrawInfo = model.withdrawInfo;
  _withdrawSuccess = model.withdrawSuccess;
  const std::string stored = lastEmail.Get();
  if (!stored.empty()) {
    if (platform::InputField* field = mail.Get()) field->SetText(stored);
  }
}

void QnConfirmInformationView::OKClick() {
  // A missing mail field reads as empty text and goes through the same check as typed text.
  const std::string email = mail.Get() ? mail.Get()->text() : std::string();
  if (!cashout::QnWithdrawView::IsEmail(email)) {
    QnToastView::ShowEmailFail();
    return;
  }
  if (!_withdrawInfo) return;
  // Goods has its own method; the other tabs, None included, fall to the gift card's.
  const std::string method(pointsMallEnum == PointsMallEnum::Goods ? mall::kGoodsMethod
                                                                   : mall::kGiftCardMethod);
  cashout::QnAccountInfo account;
  account.withdrawType = method;
  account.exts = cashout::QnWithdrawUserInfo{std::string(LoginConfig::kCommonDefault), email};
  QnSDKCommon::ShowLoading();
  platform::Ref<QnConfirmInformationView> self(this);
  // The callbacks capture these copies instead of reading the view's fields, so binding,
  // withdrawing and booking can finish after the form is gone; only the closing needs `self`.
  std::shared_ptr<cashout::QnWithdrawInfo> info = _withdrawInfo;
  std::function<void()> success = _withdrawSuccess;
  cashout::QnWithdrawUtils::BindAccount(account, [self, email, info, success](const std::string& bound) {
    // Stored once the binding has answered but before the withdrawal's result is known, so a
    // withdrawal that fails still leaves the address for the next form.
    lastEmail.Set(email);
    // The withdrawal goes out under the type the binding handed back, which has to be set before
    // Withdraw gets the info.
    info->withdrawType = bound;
    cashout::QnWithdrawUtils::Withdraw(info, [self, success](bool done) {
      // A failed withdrawal books nothing and leaves the form open.
      if (!done) return;
      if (success) success();
      if (self) self->CloseView();
    });
  });
}

void QnConfirmInformationView::CloseView() {
  if (isLockView) return;
  ReportEvent_pageQuitClick();
  DestroyWithNative();
}

}  // namespace reward
