#pragma once
// The IDR screen: pays to a DANA or OVO e-wallet account with the payee's name. The first bound
// account of either kind is used; without one the player picks the e-wallet and types account and
// name, which are bound before the withdrawal. A DANA account typed without the country prefix is
// bound with it; every prefixed account passes the first pattern, so it is prefixed only once.
#include <functional>
#include <memory>
#include <regex>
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
class Image;
class InputField;
class Text;
class Transform;
struct Sprite;
}  // namespace platform

namespace reward::cashout {

class QnWithdrawView_IDR : public QnCommonView {
 public:
  static void Bind(platform::Binding<QnWithdrawView_IDR>& b);

  using Success = std::function<void()>;

  static constexpr std::string_view kDanaKind = "DANA";
  static constexpr std::string_view kOvoKind = "OVO";
  static constexpr std::string_view kDanaPrefix = "62";
  // Local numbers (08...) and numbers with the country prefix (628...).
  static constexpr std::string_view kAccount1Pattern = R"(^(08|628)\d{8,11}$)";
  // A number without its leading 0.
  static constexpr std::string_view kAccount2Pattern = R"(^8\d{8,11}$)";
  static constexpr std::string_view kAccountNamePattern = R"(^[A-Za-z][A-Za-z .'\-]{1,49}$)";
  static constexpr std::string_view kNameInvalidText = "Please enter a valid name";

  std::shared_ptr<QnWithdrawInfo> _withdrawInfo;
  Success _withdrawSuccess;
  platform::Ref<platform::Transform> accountContent;
  platform::Ref<platform::GameObject> accountInputBg;
  platform::Ref<platform::GameObject> accountSendBg;
  platform::Ref<platform::InputField> accountInput;
  platform::Ref<platform::InputField> nameInput;
  platform::Ref<platform::Text> accountText;
  platform::Ref<platform::Text> nameText;
  platform::Ref<platform::Button> account_btn_ok;
  platform::Ref<platform::Button> account_btn_cancel;
  platform::Ref<platform::Button> account_btn_send;
  platform::Ref<platform::Button> account_btn_back;
  // The bound accounts fetched at opening; the current record is one of them or a new one.
  std::vector<std::shared_ptr<QnAccountInfo>> _accountInfos;
  std::shared_ptr<QnAccountInfo> _accountInfo;
  platform::Ref<platform::Button> btn_ovo;
  platform::Ref<platform::Button> btn_dana;
  platform::Ref<platform::Image> img_ovo;
  platform::Ref<platform::Image> img_dana;
  platform::Ref<platform::Image> img_select;
  std::shared_ptr<platform::Sprite> spr_select;
  std::shared_ptr<platform::Sprite> spr_unselect;
  std::regex _account1{std::string(kAccount1Pattern)};
  std::regex _account2{std::string(kAccount2Pattern)};
  std::regex _accountName{std::string(kAccountNamePattern)};

  static void ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess = {});

  void ShowAccount(const std::vector<QnAccountInfo>& accounts);
  void InitAccountInfo();
  void OnAccountOkClick();
  void OnAccountSendClick();
  void OnAccountBackClick();
  void OnOvoClick();
  void OnDanaClick();
  void OnWithdrawTypeChange(const std::string& kind);
  void CloseView() override;

  void Awake() override;

 private:
  bool CurrentIsBound() const;
  void OnCancelClick();
  void Pay();
  void OnWithdrawFinish(bool ok);
};

}  // namespace reward::cashout
