#include "reward/cashout/qn_withdraw_view_rub.h"

#include "platform/data/template.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"

namespace reward::cashout {

void QnWithdrawView_RUB::Bind(platform::Binding<QnWithdrawView_RUB>& b) {
  b.Field("btn_reset", &QnWithdrawView_RUB::btn_reset)
      .Method("ResetAccount", &QnWithdrawView_RUB::ResetAccount);
}
BG_REGISTER_COMPONENT(QnWithdrawView_RUB);

void QnWithdrawView_RUB::ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess) {
  Open(SceneCommonType::Withdraw_RUB, {kKind}, std::move(info), std::move(withdrawSuccess));
}

std::vector<std::string_view> QnWithdrawView_RUB::Kinds() const {
  return {kKind};
}

bool QnWithdrawView_RUB::InputValid(const std::string& text) const {
  return std::regex_match(text, _account);
}

void QnWithdrawView_RUB::WireExtras() {
  platform::Ref<QnWithdrawView_RUB> self(this);
  if (platform::Button* b = btn_reset.Get()) {
    b->onClick.AddListener([self] {
      if (QnWithdrawView_RUB* view = self.Get()) view->ResetAccount();
    });
  }
}

void QnWithdrawView_RUB::ShowEmail(const std::optional<QnAccountInfo>& account) {
  QnWithdrawAccountView::ShowEmail(account);
  if (platform::Button* b = btn_reset.Get())
    b->gameObject().SetActive(account && !account->AccountText().empty());
}

void QnWithdrawView_RUB::ResetAccount() {
  SetInput(emailInput, _accountInfo ? _accountInfo->AccountText() : std::string());
  ShowPages(true);
}

}  // namespace reward::cashout
