#pragma once
// The NGN screen: bank accounts of two kinds; a new account is bound with the first.
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "reward/cashout/qn_withdraw_account_view.h"

namespace reward::cashout {

class QnWithdrawView_NGN : public QnWithdrawAccountView {
 public:
  static void Bind(platform::Binding<QnWithdrawView_NGN>& b);

  static constexpr std::string_view kKind = "ngn_bank";
  static constexpr std::string_view kSecondKind = "ngn_opay";
  static constexpr std::string_view kAccountPattern = R"(^\d{10,11}$)";
  std::regex _account{std::string(kAccountPattern)};

  static void ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess = {});

 protected:
  std::vector<std::string_view> Kinds() const override;
  bool InputValid(const std::string& text) const override;
};

}  // namespace reward::cashout
