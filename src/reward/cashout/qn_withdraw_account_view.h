#pragma once
// The course shared by the currency screens that pay to one bound payee account: the bound
// accounts are fetched first; with one of the screen's kind the player only confirms and sends,
// otherwise the typed account is bound on the payment server and then paid to.
//
// Each screen says its kinds, its input check, its invalid-input toast and whether a held account
// must also carry the shown text to count as bound.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "reward/cashout/qn_account_info.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/core/qn_common_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class InputField;
class Text;
class Transform;
}  // namespace platform

namespace reward::cashout {

class QnWithdrawAccountView : public QnCommonView {
 public:
  static void Bind(platform::Binding<QnWithdrawAccountView>& b);

  using Success = std::function<void()>;

  // The toast of a typed account that fails the check (shown as it stands).
  static constexpr std::string_view kAccountInvalidText = "Please enter a valid account";

  platform::Ref<platform::Transform> emailContent;
  platform::Ref<platform::GameObject> inputBg;
  platform::Ref<platform::GameObject> sendBg;
  platform::Ref<platform::Button> btn_ok;
  platform::Ref<platform::Button> btn_cancel;
  platform::Ref<platform::Button> btn_send;
  platform::Ref<platform::Button> btn_back;
  platform::Ref<platform::Text> emailText;
  platform::Ref<platform::InputField> emailInput;
  std::shared_ptr<QnWithdrawInfo> _withdrawInfo;
  Success _withdrawSuccess;
  std::optional<QnAccountInfo> _accountInfo;

  static void ShowAccountInvalid();
  // The last of the accounts whose kind is one of `kinds`.
  static std::optional<QnAccountInfo> LastOfKinds(const std::vector<QnAccountInfo>& accounts,
                                                  const std::vector<std::string_view>& kinds);
  // Fetches the bound accounts, opens the screen of `type` and fills it with the last account of
  // one of `kinds`. A refused accounts request opens nothing.
  static void Open(SceneCommonType type, std::vector<std::string_view> kinds,
                   std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess);

  virtual void ShowEmail(const std::optional<QnAccountInfo>& account);
  void OnOkClick();
  void OnSendClick();
  void OnBackClick();
  void CloseView() override;

  void Awake() override;

 protected:
  // The screen's account kinds; a new account gets the first.
  virtual std::vector<std::string_view> Kinds() const { return {}; }
  virtual bool InputValid(const std::string&) const { return false; }
  virtual void ShowInvalidInput() const { ShowAccountInvalid(); }
  // Whether a held account counts as bound only while its text is the shown one.
  virtual bool BoundNeedsSameText() const { return false; }
  virtual void WireExtras() {}
  virtual void OnCancelClick();
  // The page changes of the common course, for the screens that add to them.
  virtual void OnSendPageShown() {}
  void ReportQuit();
  void ShowNativeAd();
  void ShowPages(bool input);

 private:
  bool HeldIsBound() const;
  void Pay();
  void OnWithdrawFinish(bool ok);
};

}  // namespace reward::cashout
