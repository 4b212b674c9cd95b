#pragma once
// The currency screens whose payee account lives in an outside wallet app (BRL, PHP): while the app
// is missing they lead the player through an enter page and an intermediate page to the app's
// store, and they ask for confirmation before quitting. Each page change sends its page event
// (`<prefix>_withdraw_<page>_pageshow`).
#include <regex>
#include <string>
#include <string_view>

#include "reward/cashout/qn_withdraw_account_view.h"

namespace reward::cashout {

class QnWithdrawWalletView : public QnWithdrawAccountView {
 public:
  static void Bind(platform::Binding<QnWithdrawWalletView>& b);

  platform::Ref<platform::GameObject> enterBg;
  platform::Ref<platform::GameObject> emailBg;
  platform::Ref<platform::GameObject> closeBg;
  platform::Ref<platform::Button> btn_go_register;
  platform::Ref<platform::Button> btn_close_ok;
  platform::Ref<platform::Button> btn_close_cancel;
  platform::Ref<platform::Button> btn_enter_click;
  platform::Ref<platform::Button> btn_enter_cancle;
  platform::Ref<platform::Button> btn_email_ok;
  platform::Ref<platform::Button> btn_email_cancel;

  void ShowEmail(const std::optional<QnAccountInfo>& account) override;
  void TipsBgStart();
  void OpenMarket();
  virtual void OnGoRegisterClick() {}
  virtual void OnEnterClick() {}
  virtual void OnEnterCancel() {}
  void OnEmailOk();
  virtual void OnEmailCancel() {}
  void OnCloseOk();
  void OnCloseCancel();

  void OnApplicationFocus(bool focus) override;

 protected:
  enum class Page { Enter, Email, Input, Send, Close };
  // The wallet app's package and its store page.
  virtual std::string_view PackageName() const { return {}; }
  virtual std::string_view StoreAddress() const { return {}; }
  // "br", "ph": the page events' prefix.
  virtual std::string_view EventPrefix() const { return {}; }
  virtual void HideExtraPages() {}

  void WireExtras() override;
  void OnCancelClick() override;
  void OnSendPageShown() override { ReportPage(Page::Send); }
  void ReportPage(Page page) const;
  void ReportStore() const;
  // Hides `from`, shows `to`.
  static void Switch(const platform::Ref<platform::GameObject>& from,
                     const platform::Ref<platform::GameObject>& to);
  bool WalletInstalled() const;
};

}  // namespace reward::cashout
