#include "reward/cashout/qn_withdraw_view_thb.h"

#include "platform/data/template.h"

namespace reward::cashout {

void QnWithdrawView_THB::Bind(platform::Binding<QnWithdrawView_THB>&) {}
BG_REGISTER_COMPONENT(QnWithdrawView_THB);

void QnWithdrawView_THB::ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess) {
  Open(SceneCommonType::Withdraw_THB, {kKind}, std::move(info), std::move(withdrawSuccess));
}

std::vector<std::string_view> QnWithdrawView_THB::Kinds() const {
  return {kKind};
}

bool QnWithdrawView_THB::InputValid(const std::string& text) const {
  return std::regex_match(text, _account);
}

}  // namespace reward::cashout
