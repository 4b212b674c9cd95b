#include "reward/cashout/qn_withdraw_view_ngn.h"

#include "platform/data/template.h"

namespace reward::cashout {

void QnWithdrawView_NGN::Bind(platform::Binding<QnWithdrawView_NGN>&) {}
BG_REGISTER_COMPONENT(QnWithdrawView_NGN);

void QnWithdrawView_NGN::ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess) {
  Open(SceneCommonType::Withdraw_NGN, {kKind, kSecondKind}, std::move(info), std::move(withdrawSuccess));
}

std::vector<std::string_view> QnWithdrawView_NGN::Kinds() const {
  return {kKind, kSecondKind};
}

bool QnWithdrawView_NGN::InputValid(const std::string& text) const {
  return std::regex_match(text, _account);
}

}  // namespace reward::cashout
