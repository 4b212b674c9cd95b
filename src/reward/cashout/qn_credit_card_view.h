#pragma once
// The virtual card: balance, number, expiry and security code as the payment server issued them,
// and below them the bills, the player's cash-outs paid to the card. A player without a bill gets
// a guide over the card whose tap claims the new-user envelope straight to the card; bills without
// a card cover the card.
//
// The card request carries card data, so it is sent sensitive and no log line holds a card field.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "reward/cashout/qn_credit_card_info.h"
#include "reward/core/qn_common_view.h"
#include "reward/core/qn_invitation_ad_withdraw_record.h"
#include "reward/core/qn_new_user_amount.h"
#include "reward/core/qn_withdraw_type.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Canvas;
class Sprite;
class Text;
class Transform;
}  // namespace platform

namespace reward {
class QnScrollGridCell;
class QnScrollGridVertical;
}  // namespace reward

namespace reward::cashout {

class QnCreditCardView : public QnCommonView {
 public:
  static void Bind(platform::Binding<QnCreditCardView>& b);

  using CardFinish = std::function<void(const std::optional<QnCreditCardInfo>&)>;
  // The mask entry's answer: whether the mask offers the guide, and the envelope (none on failure).
  using MaskCallback = std::function<void(bool isGuide, const std::optional<QnNewUserAmount>& amount)>;

  static constexpr std::string_view kCardPath = "/card/info";
  static constexpr std::string_view kCardBody = "{}";
  static constexpr std::string_view kGuideKey = "reward.creditCardEntranceGuide";
  static constexpr std::string_view kDateFormat = "MM/yy";
  static constexpr std::string_view kCvvPrefix = "CVV ";
  static constexpr std::string_view kBillAmountPrefix = "+";
  static constexpr std::string_view kBillSeparator = " ";
  static constexpr std::string_view kBillAmountName = "Amount";
  static constexpr std::string_view kBillTimeName = "Time";
  static constexpr std::string_view kBillStatusName = "Status";
  static constexpr std::string_view kCopiedToast = "Card number copied";
  static constexpr std::string_view kAdPlacement = "NoviceTask";
  static constexpr std::string_view kLogPrefix = "QnCreditCardView: ";

  // The card last fetched; none when the server had no card.
  static std::optional<QnCreditCardInfo> creditCardInfo;

  // 1 once the mask was closed: the mask never offers the guide again.
  static std::int32_t CreditCardEntranceGuide();
  static void SetCreditCardEntranceGuide(std::int32_t value);

  // The record sources of the bills, in the order they are asked for.
  static const std::vector<QnWithdrawType>& BillSources();
  // The expiry as the card shows it; an unreadable text gives the minimum date.
  static std::string ExpiryText(std::string_view expiry);

  // Fetches the card, then opens the view (also without a card when the server refused).
  static void ShowView();
  // Fetches the card and opens the view when there is one; otherwise asks for the new-user
  // envelope and hands the answer to `callback`.
  static void ShowView(MaskCallback callback);
  // The card request; `finish` is not called when no reply came.
  static void GetCreditCardInfo(CardFinish finish);

  platform::Ref<platform::Button> btn_close;
  platform::Ref<platform::Button> btn_card_number;
  platform::Ref<platform::Button> btn_kf;
  platform::Ref<platform::Text> labBalance;
  platform::Ref<platform::Text> labCardNumber;
  platform::Ref<platform::Text> labDeadLine;
  platform::Ref<platform::Text> labCVV;
  std::shared_ptr<platform::Sprite> success;
  std::shared_ptr<platform::Sprite> fail;
  std::shared_ptr<platform::Sprite> underReview;
  platform::Ref<platform::GameObject> BillItem;
  platform::Ref<platform::Transform> BillItemContent;
  std::vector<QnInvitationAdWithdrawRecord_beanList> billList;
  platform::Ref<QnScrollGridVertical> scrollGridVertical;
  platform::Ref<platform::GameObject> mask;
  std::string symbol;
  std::string currency;
  platform::Ref<platform::GameObject> guideView;
  platform::Ref<platform::Canvas> guideCanvas;
  platform::Ref<platform::Canvas> handCanvas;
  platform::Ref<platform::GameObject> cardObj;

  void UpdateView();
  void GetWithdrawRecord();
  void OnCellUpdate(QnScrollGridCell& cell);
  void OnCardNumberClick();
  void OnSendEmail();
  void ShowGuideView();
  void HideGuideView();
  void GetNewUserEnvelope();
  void Withdraw(const QnNewUserAmount& amount);

  void Awake() override;

 private:
  // An envelope request of the guide is on its way: a second tap sends nothing.
  bool envelopeAsked_ = false;
};

}  // namespace reward::cashout
