#include "reward/cashout/qn_withdraw_view_php.h"

#include "platform/data/template.h"
#include "reward/cashout/qn_withdraw_view.h"

namespace reward::cashout {

void QnWithdrawView_PHP::Bind(platform::Binding<QnWithdrawView_PHP>&) {}
BG_REGISTER_COMPONENT(QnWithdrawView_PHP);

QnWithdrawView_PHP::QnWithdrawView_PHP() : _regEmail(std::string(QnWithdrawView::kEmailPattern)) {}

void QnWithdrawView_PHP::ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess) {
  Open(SceneCommonType::Withdraw_PHP, {kKind}, std::move(info), std::move(withdrawSuccess));
}

bool QnWithdrawView_PHP::InputValid(const std::string& text) const {
  return std::regex_match(text, _account) || std::regex_match(text, _regEmail);
}

void QnWithdrawView_PHP::OnGoRegisterClick() {
  ReportStore();
  OpenMarket();
}

void QnWithdrawView_PHP::OnEnterClick() {
  OpenMarket();
  Switch(enterBg, inputBg);
  ReportPage(Page::Input);
  ReportStore();
}

void QnWithdrawView_PHP::OnEnterCancel() {
  Switch(enterBg, emailBg);
  ReportPage(Page::Email);
}

void QnWithdrawView_PHP::OnEmailCancel() {
  OpenMarket();
  Switch(emailBg, inputBg);
  ReportPage(Page::Input);
  ReportStore();
}

}  // namespace reward::cashout
