#pragma once
// The card offered as a gift to a player without an e-mail address: the claim leads to the e-mail
// page, whose binding on the account server sets the account's address for the rest of the run.
#include <regex>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/qn_common_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class InputField;
}  // namespace platform

namespace reward::cashout {

class QnCreditCardGiftView : public QnCommonView {
 public:
  static void Bind(platform::Binding<QnCreditCardGiftView>& b);

  // The binding report's page text, and the toast of a bound address.
  static constexpr std::string_view kReportPage = "credit_card_gift";
  static constexpr std::string_view kBoundToast = "E-mail bound: your card is ready";
  static constexpr std::string_view kLogPrefix = "QnCreditCardGiftView: ";

  platform::Ref<platform::GameObject> GiftView;
  platform::Ref<platform::Button> btnClaim;
  platform::Ref<platform::GameObject> EmailInputView;
  platform::Ref<platform::InputField> emailInput;
  platform::Ref<platform::Button> btnBind;
  platform::Ref<platform::Button> btnClose;
  std::regex _regEmail{std::string(QnWithdrawView::kEmailPattern)};

  void OnClaimClick();
  void BindEmail();

  void Awake() override;
};

}  // namespace reward::cashout
