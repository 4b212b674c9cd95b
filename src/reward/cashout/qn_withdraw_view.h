#pragma once
// The one door of every cash-out, and the screen that pays out to an e-mail account.
//
// ShowView completes an invitation request from the withdraw list, then ShowViewByCountry picks by
// the account's currency a per-currency screen, the card currency's direct withdrawal, or this
// screen. The caller's action runs at most once, after the server confirmed the withdrawal.
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <string_view>

#include "platform/core/object.h"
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
}  // namespace platform

namespace reward::cashout {

class QnWithdrawView : public QnCommonView {
 public:
  static void Bind(platform::Binding<QnWithdrawView>& b);

  using Success = std::function<void()>;

  static constexpr std::string_view kInvitationBusinessCode = "invitation";
  static constexpr std::string_view kEmailBindPath = "/email/bind";
  static constexpr std::string_view kEmailKey = "email";
  // The e-mail-bound report's one value: the request's type name.
  static constexpr std::string_view kEmailReportTypeKey = "withdraw_type";
  static constexpr std::string_view kEmailPattern =
      R"(^[A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)*\.[A-Za-z]{2,}$)";

  platform::Ref<platform::Transform> emailContent;
  platform::Ref<platform::GameObject> inputBg;
  platform::Ref<platform::GameObject> sendBg;
  platform::Ref<platform::Image> intPutWithdrawType;
  platform::Ref<platform::Image> sendWithdrawType;
  platform::Ref<platform::Button> btn_ok;
  platform::Ref<platform::Button> btn_cancel;
  platform::Ref<platform::Button> btn_send;
  platform::Ref<platform::Button> btn_back;
  platform::Ref<platform::Text> emailText;
  platform::Ref<platform::InputField> emailInput;
  std::shared_ptr<QnWithdrawInfo> _withdrawInfo;
  Success _withdrawSuccess;
  std::regex _regEmail{std::string(kEmailPattern)};

  static void ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess = {});
  static void ShowViewByCountry(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess = {});
  static void ShowEmailView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess = {});

  // The e-mail binding body: one member, the address written by the JSON writer.
  static std::string EmailBody(const std::string& email);
  // Whether the text is an e-mail address (the whole text).
  static bool IsEmail(const std::string& text);
  // The player's known e-mail; empty when none.
  static std::string KnownEmail();

  void ShowEmail();
  void ShowWithdrawType();
  void InitEmail();
  void OnOkClick();
  void OnSendClick();
  void OnBackClick();
  void CloseView() override;

  void Awake() override;

 private:
  void OnWithdrawFinish(bool ok);
};

}  // namespace reward::cashout
