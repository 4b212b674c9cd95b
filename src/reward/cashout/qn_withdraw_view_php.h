#pragma once
// The PHP screen: one wallet account, a mobile number or an e-mail address, in its wallet app.
// Its enter page's buttons go the other way round from the BRL screen's.
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "reward/cashout/qn_withdraw_wallet_view.h"

namespace reward::cashout {

class QnWithdrawView_PHP : public QnWithdrawWalletView {
 public:
  static void Bind(platform::Binding<QnWithdrawView_PHP>& b);

  static constexpr std::string_view kKind = "php_gcash";
  static constexpr std::string_view kAccountPattern = R"(^(09|\+639)\d{9}$)";
  static constexpr std::string_view kPackageName = "com.mobilewallet.ph";
  static constexpr std::string_view kStoreAddress =
      "https://play.google.com/store/apps/details?id=com.mobilewallet.ph";

  std::regex _account{std::string(kAccountPattern)};
  std::regex _regEmail;

  QnWithdrawView_PHP();

  static void ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess = {});
  void OnGoRegisterClick() override;
  void OnEnterClick() override;
  void OnEnterCancel() override;
  void OnEmailCancel() override;

 protected:
  std::vector<std::string_view> Kinds() const override { return {kKind}; }
  bool InputValid(const std::string& text) const override;
  std::string_view PackageName() const override { return kPackageName; }
  std::string_view StoreAddress() const override { return kStoreAddress; }
  std::string_view EventPrefix() const override { return "ph"; }
};

}  // namespace reward::cashout
