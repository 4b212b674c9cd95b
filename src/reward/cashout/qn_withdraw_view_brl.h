#pragma once
// The BRL screen: one PIX account given as an e-mail address, in its wallet app; with a
// register page that leads to the app's store.
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "reward/cashout/qn_withdraw_wallet_view.h"

namespace reward::cashout {

class QnWithdrawView_BRL : public QnWithdrawWalletView {
 public:
  static void Bind(platform::Binding<QnWithdrawView_BRL>& b);

  static constexpr std::string_view kKind = "brl_pix";
  static constexpr std::string_view kPackageName = "com.walletpix.app";
  static constexpr std::string_view kStoreAddress =
      "https://play.google.com/store/apps/details?id=com.walletpix.app";

  platform::Ref<platform::GameObject> registerBg;
  platform::Ref<platform::Button> btn_register_cancel;
  platform::Ref<platform::Button> btn_register;
  std::regex _regEmail;

  QnWithdrawView_BRL();

  static void ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess = {});
  void OnGoRegisterClick() override;
  void OnRegisterClick();
  void OnRegisterCancelClick();
  void OnEnterClick() override;
  void OnEnterCancel() override;
  void OnEmailCancel() override;

 protected:
  std::vector<std::string_view> Kinds() const override { return {kKind}; }
  bool InputValid(const std::string& text) const override;
  void ShowInvalidInput() const override;
  std::string_view PackageName() const override { return kPackageName; }
  std::string_view StoreAddress() const override { return kStoreAddress; }
  std::string_view EventPrefix() const override { return "br"; }
  void HideExtraPages() override;
  void WireExtras() override;

 private:
  // The store step: its event, then the store page.
  void Store();
};

}  // namespace reward::cashout
