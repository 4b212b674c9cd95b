#pragma once
// The malls' one screen: the balance head, three tabs of items three to a row, the detail panel
// with the selected item's conditions under its row, the exchange with its refusals, the daily
// sign-in behind an advertisement and, for the points mall, the new-user block. The points mall
// and the currency mall differ only by their variant (model, withdrawal type, reports, sign-in,
// head, layout step).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/action.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "reward/core/qn_extends_view.h"
#include "reward/core/qn_invitation_ad_withdraw_record.h"
#include "reward/core/qn_points_mall_screen.h"
#include "reward/core/qn_withdraw_type.h"
#include "reward/core/withdraw_items.h"
#include "reward/extensions/malls/qn_withdraw_page.h"

namespace platform {
template <class T>
class Binding;
class Button;
class ScrollRect;
class Text;
class VerticalLayoutGroup;
}  // namespace platform

namespace reward {

class PointsMallTaskInfoItem;

class MallScreen : public QnExtendsView, public QnPointsMallScreen {
 public:
  using SignFinish = std::function<void(std::int32_t day, bool signResult)>;

  // What sets the two malls apart.
  struct Variant {
    ExtendsSceneType scene = ExtendsSceneType::None;
    QnWithdrawType withdrawType = QnWithdrawType::ad_rebate;
    std::string_view safeAreaChild;
    // The new-user block, the guides, the announcement, the record guide and the balance updates.
    bool pointsMall = true;
    // The panel's height is taken over two frames (De) instead of at once.
    bool deferredLayout = false;
    std::string_view recordClick, clockinClick, inviteClick, goClick, otherClick;
    QnWithdrawPage* (*page)() = nullptr;
    std::vector<WithdrawItems>* (*newUserItems)() = nullptr;
    void (*sign)(SignFinish success) = nullptr;
    // The points shown in the head.
    double (*headPoints)(const QnWithdrawPage& page) = nullptr;
    void (*openRecord)(MallScreen& screen) = nullptr;
    std::int32_t (*gameLevel)() = nullptr;
  };

  // Fixed texts and keys.
  static constexpr std::string_view kSelectMarkChild = "Select";
  static constexpr std::string_view kPointsPrefix = "";
  static constexpr std::string_view kRecordGuideKey = "reward.pointsMall.recordGuide";
  static constexpr std::string_view kNoviceGuideKey = "reward.pointsMall.noviceButtonGuide";
  static constexpr std::string_view kBalanceKey = "mall_toast_balance";
  static constexpr std::string_view kLimitKey = "mall_toast_limit";
  static constexpr std::string_view kAdsFormatKey = "mall_toast_ads";
  static constexpr std::string_view kConditionsKey = "mall_toast_conditions";
  static constexpr std::string_view kLockKey = "mall_toast_lock";
  static constexpr std::string_view kNoviceButtonKey = "mall_novice_withdraw";
  static constexpr float kToastSeconds = 5;
  static constexpr float kLockToastSeconds = 2;
  // Top offsets of the mall area with and without the new-user block, and of the safe-area child.
  static constexpr float kNoviceShownTop = -446;
  static constexpr float kNoviceHiddenTop = -100;
  static constexpr float kSafeAreaTop = -55;
  // Exchange-success report keys (the method key is the withdrawal requests').
  static constexpr std::string_view kReportTypeKey = "type";
  static constexpr std::string_view kReportAmountKey = "amount";
  static constexpr std::string_view kReportIdKey = "id";

  explicit MallScreen(Variant variant) : variant_(variant) {}

  // Both malls' templates declare the same fields.
  template <class T>
  static void BindFields(platform::Binding<T>& b);

  platform::Ref<platform::RectTransform> pointMallRect;
  platform::Ref<platform::Button> close, recordBtn, question, MoneyBtn, GiftBtn, GoodsBtn, creditCardBtn,
      sendEmailBtn;
  std::vector<platform::Ref<platform::GameObject>> arrows;
  platform::Ref<platform::GameObject> taskInfo;
  platform::Ref<platform::GameObject> toast;
  platform::Ref<platform::Transform> Content;
  platform::Ref<platform::RectTransform> taskGroupContent;
  platform::Ref<platform::VerticalLayoutGroup> taskGroupContentVL;
  platform::Ref<platform::Text> money, toastText;
  platform::Ref<platform::GameObject> moneyGroup, cardGroup, goodsGroup, taskInfoItem;
  platform::Ref<platform::ScrollRect> body;
  platform::Ref<platform::GameObject> withdrawRecordGuideHand, withdrawRecordGuideHand_creditcard;
  platform::Ref<platform::GameObject> noviceObj, maskObj, tipsObj;
  platform::Ref<platform::Text> amountText, noviceWithdrawBtnText;
  platform::Ref<platform::Button> tipsBtn, lockBtn;

  platform::Ref<platform::GameObject> MoneyBtnSelect, GiftBtnSelect, GoodsBtnSelect;
  std::vector<platform::Ref<platform::GameObject>> moneyGroupList, cardGroupList, goodsGroupList;
  std::vector<platform::Ref<PointsMallTaskInfoItem>> taskInfoItemList;
  PointsMallEnum _pointsMallEnum = PointsMallEnum::None;
  std::int32_t infoIndex = -1;
  std::int32_t _showIndex = -1;
  bool isShowInfo = true;
  std::int32_t GameLevel = 0;
  std::int32_t adNumDaily = -1;
  std::vector<WithdrawItems> moneyDatas, cardDatas, goodsDatas;
  std::optional<QnInvitationAdWithdrawRecord> _withdrawRecord;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void TapsBtnClick(PointsMallEnum pointsMallEnum);
  void InitPointsMallContent(PointsMallEnum pointsMallEnum);
  void RefreshPointsMallContent(PointsMallEnum pointsMallEnum);
  void TaskItemInit(std::int32_t showIndex, std::int32_t index);
  void ShowTaskInfo();
  void RefreshTaskInfo(std::int32_t showIndex);
  void RefreshTaskBtnState(std::int32_t showIndex);
  void RefreshConvert(const WithdrawItems& withdrawItems, const std::vector<WithdrawItems>& localDatas);
  void RefreshHead();
  // A rate that cannot divide keeps the money balance, with a warning.
  void DiamondCurrencyUpdate(double amount, double _);
  void ShowCreditCard();
  void CheckShowRecordGuide();
  void CatatanBtnClick();
  void QuestionClick();
  void OnSendEmail();
  void OnCreditClick();
  // Also sends the page-quit report.
  void CloseView() override;

  void ConvertBtnClick();
  void SignClick(std::function<void(std::int32_t itemIndex, bool signResult)> success);
  void NoviceStart();
  void ShowNoviceObj(bool isShow);
  void OnNoviceWithdrawClick();
  void Withdraw();
  void OnLockClick();
  // Runs `action` after `time` seconds unless the screen is gone first.
  void WaitToDo(std::function<void()> action, float time);

  // The in-screen message of a language key, hidden again after 5 s.
  void ShowMessage(const std::string& text);
  // The current tab's items (empty for None).
  std::vector<WithdrawItems>* TabDatas();
  QnWithdrawPage* Page() const;
  const Variant& variant() const { return variant_; }

 protected:
  Variant variant_;

 private:
  void SelectSlot(std::int32_t showIndex, std::int32_t itemIndex);
  void ConditionAction(const Tasks& task, std::int32_t showIndex);
  // Sizes the detail panel and its frame to the condition list's height; the list, or null when
  // the panel is missing.
  platform::RectTransform* SizeTaskInfo();
  void LayoutTaskInfo();
  platform::Task De();
  platform::Task Wait(std::function<void()> action, float time);
  void OnExchanged(const WithdrawItems& item, PointsMallEnum tab);
  std::vector<platform::Ref<platform::GameObject>>* TabRows(PointsMallEnum tab);
  platform::GameObject* TabTemplate(PointsMallEnum tab);
  // A copy of the screen (Instantiate) starts without its original's listening.
  struct Connection {
    platform::ScopedConnection held;
    Connection() = default;
    Connection(const Connection&) {}
    Connection& operator=(const Connection&) { return *this; }
  };
  platform::TaskHandle layoutTask_;
  Connection balanceConnection_;
};

template <class T>
void MallScreen::BindFields(platform::Binding<T>& b) {
  b.Field("pointMallRect", &T::pointMallRect)
      .Field("close", &T::close)
      .Field("convertBtn", &T::convertBtn)
      .Field("recordBtn", &T::recordBtn)
      .Field("question", &T::question)
      .Field("MoneyBtn", &T::MoneyBtn)
      .Field("GiftBtn", &T::GiftBtn)
      .Field("GoodsBtn", &T::GoodsBtn)
      .Field("creditCardBtn", &T::creditCardBtn)
      .Field("sendEmailBtn", &T::sendEmailBtn)
      .Field("arrows", &T::arrows)
      .Field("taskInfo", &T::taskInfo)
      .Field("toast", &T::toast)
      .Field("Content", &T::Content)
      .Field("taskGroupContent", &T::taskGroupContent)
      .Field("taskGroupContentVL", &T::taskGroupContentVL)
      .Field("money", &T::money)
      .Field("cash", &T::cash)
      .Field("toastText", &T::toastText)
      .Field("moneyGroup", &T::moneyGroup)
      .Field("cardGroup", &T::cardGroup)
      .Field("goodsGroup", &T::goodsGroup)
      .Field("taskInfoItem", &T::taskInfoItem)
      .Field("body", &T::body)
      .Field("withdrawRecordGuideHand", &T::withdrawRecordGuideHand)
      .Field("withdrawRecordGuideHand_creditcard", &T::withdrawRecordGuideHand_creditcard)
      .Field("noviceObj", &T::noviceObj)
      .Field("maskObj", &T::maskObj)
      .Field("tipsObj", &T::tipsObj)
      .Field("amountText", &T::amountText)
      .Field("noviceWithdrawBtnText", &T::noviceWithdrawBtnText)
      .Field("noviceWithdrawBtn", &T::noviceWithdrawBtn)
      .Field("tipsBtn", &T::tipsBtn)
      .Field("lockBtn", &T::lockBtn);
}

}  // namespace reward
