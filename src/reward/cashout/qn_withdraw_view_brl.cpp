#include "reward/cashout/qn_withdraw_view_brl.h"

#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/qn_toast_view.h"

namespace reward::cashout {

void QnWithdrawView_BRL::Bind(platform::Binding<QnWithdrawView_BRL>& b) {
  b.Field("registerBg", &QnWithdrawView_BRL::registerBg)
      .Field("btn_register_cancel", &QnWithdrawView_BRL::btn_register_cancel)
      .Field("btn_register", &QnWithdrawView_BRL::btn_register);
}
BG_REGISTER_COMPONENT(QnWithdrawView_BRL);

QnWithdrawView_BRL::QnWithdrawView_BRL() : _regEmail(std::string(QnWithdrawView::kEmailPattern)) {}

void QnWithdrawView_BRL::ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess) {
  Open(SceneCommonType::Withdraw_BRL, {kKind}, std::move(info), std::move(withdrawSuccess));
}

bool QnWithdrawView_BRL::InputValid(const std::string& text) const {
  return std::regex_match(text, _regEmail);
}

void QnWithdrawView_BRL::ShowInvalidInput() const {
  QnToastView::ShowEmailFail();
}

void QnWithdrawView_BRL::HideExtraPages() {
  SetActive(registerBg, false);
}

void QnWithdrawView_BRL::WireExtras() {
  QnWithdrawWalletView::WireExtras();
  platform::WireClick(btn_register_cancel, *this, &QnWithdrawView_BRL::OnRegisterCancelClick);
  platform::WireClick(btn_register, *this, &QnWithdrawView_BRL::OnRegisterClick);
}

void QnWithdrawView_BRL::Store() {
  ReportStore();
  OpenMarket();
}

void QnWithdrawView_BRL::OnGoRegisterClick() {
  Store();
}

void QnWithdrawView_BRL::OnRegisterClick() {
  Store();
}

void QnWithdrawView_BRL::OnRegisterCancelClick() {
  SetActive(registerBg, false);
}

void QnWithdrawView_BRL::OnEnterClick() {
  Switch(enterBg, emailBg);
  ReportPage(Page::Email);
}

void QnWithdrawView_BRL::OnEnterCancel() {
  Store();
  Switch(enterBg, inputBg);
  ReportPage(Page::Email);
}

void QnWithdrawView_BRL::OnEmailCancel() {
  Store();
  Switch(emailBg, inputBg);
  ReportPage(Page::Email);
}

}  // namespace reward::cashout
