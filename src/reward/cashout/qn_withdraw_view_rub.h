#pragma once
// The RUB screen: one card or phone account; the reset button brings the bound account back to the input
// page, and a different one typed there is bound first.
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "reward/cashout/qn_withdraw_account_view.h"

namespace reward::cashout {

class QnWithdrawView_RUB : public QnWithdrawAccountView {
 public:
  static void Bind(platform::Binding<QnWithdrawView_RUB>& b);

  static constexpr std::string_view kKind = "rub_card";
  static constexpr std::string_view kAccountPattern = R"(^(\d{16,19}|\+?7\d{10})$)";

  platform::Ref<platform::Button> btn_reset;
  std::regex _account{std::string(kAccountPattern)};

  static void ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess = {});
  void ShowEmail(const std::optional<QnAccountInfo>& account) override;
  void ResetAccount();

 protected:
  std::vector<std::string_view> Kinds() const override;
  bool InputValid(const std::string& text) const override;
  bool BoundNeedsSameText() const override { return true; }
  void WireExtras() override;
};

}  // namespace reward::cashout
