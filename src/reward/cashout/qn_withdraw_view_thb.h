#pragma once
// The THB screen: one PromptPay account, paid without binding only while the shown text is the bound one.
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "reward/cashout/qn_withdraw_account_view.h"

namespace reward::cashout {

class QnWithdrawView_THB : public QnWithdrawAccountView {
 public:
  static void Bind(platform::Binding<QnWithdrawView_THB>& b);

  static constexpr std::string_view kKind = "thb_promptpay";
  static constexpr std::string_view kAccountPattern = R"(^(0\d{9}|\d{13})$)";
  std::regex _account{std::string(kAccountPattern)};

  static void ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess = {});

 protected:
  std::vector<std::string_view> Kinds() const override;
  bool InputValid(const std::string& text) const override;
  bool BoundNeedsSameText() const override { return true; }
};

}  // namespace reward::cashout
