#pragma once
// The TRY screen: one IBAN account, paid without binding only while the shown text is the bound one. It has
// no content to scale.
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "reward/cashout/qn_withdraw_account_view.h"

namespace reward::cashout {

class QnWithdrawView_TRY : public QnWithdrawAccountView {
 public:
  static void Bind(platform::Binding<QnWithdrawView_TRY>& b);

  static constexpr std::string_view kKind = "try_iban";
  static constexpr std::string_view kAccountPattern = R"(^TR\d{24}$)";
  std::regex _account{std::string(kAccountPattern)};

  static void ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess = {});

 protected:
  std::vector<std::string_view> Kinds() const override;
  bool InputValid(const std::string& text) const override;
  bool BoundNeedsSameText() const override { return true; }
};

}  // namespace reward::cashout
