#include "reward/cashout/qn_withdraw_view_try.h"

#include "platform/data/template.h"

namespace reward::cashout {

void QnWithdrawView_TRY::Bind(platform::Binding<QnWithdrawView_TRY>&) {}
BG_REGISTER_COMPONENT(QnWithdrawView_TRY);

void QnWithdrawView_TRY::ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess) {
  Open(SceneCommonType::Withdraw_TRY, {kKind}, std::move(info), std::move(withdrawSuccess));
}

std::vector<std::string_view> QnWithdrawView_TRY::Kinds() const {
  return {kKind};
}

bool QnWithdrawView_TRY::InputValid(const std::string& text) const {
  return std::regex_match(text, _account);
}

}  // namespace reward::cashout
