/*
 * Shows the returning invitee's earnings and leads on to the withdrawal, sharing, record and rule
 * screens. Start copies the model's record into InvitedRebate, and from then on Init and
 * RefreshFriends draw from that copy alone. After a withdrawal, OnCashedOut clears the earnings in
 * both the copy and the model's record, then calls Init to redraw. Callbacks given to other
 * objects hold a Ref, so they do nothing once the screen is gone.
 */
#include "reward/extensions/tasks/qn_old_invited_view.h"

#include <memory>
#include <string>

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/text/ascii.h"
#include "platform/text/string_format.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_credit_card_view.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_guide_view_old_invited.h"
#include "reward/core/qn_scroll_rect_control.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/friend_rebate_item.h"
#include "reward/extensions/tasks/invitation_look.h"
#include "reward/extensions/tasks/invite_share.h"
#include "reward/extensions/tasks/qn_bonus_pool_record_model.h"
#include "reward/extensions/tasks/qn_old_invited_model.h"
#include "reward/extensions/tasks/qn_old_invited_rule_model.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnOldInvitedView: ";

// The symbol goes directly before the amount: "$" and "5.00" make "$5.00". Without login info only
// the amount is shown.
std::string Money(double amount) {
  const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
  return symbol + DoubleExtensions::ToCurrencyString(amount, true);
}

// A label missing from the layout is skipped, so callers need no test of their own.
void SetText(const platform::Ref<platform::Text>& ref, const std::string& text) {
  if (platform::Text* label = ref.Get()) label->SetText(text);
}

std::string Label(std::string_view key) {
  return frame::LanguageManager::Ins().GetTextByKey(key) + std::string(tasks::kInvitationSeparator);
}

}  // namespace

// The first colour can be set by name from outside, as it is bound here. The second is not bound
// and keeps the value from the constructor.
void QnOldInvitedView::Bind(platform::Binding<QnOldInvitedView>& b) {
  b.Field("color1", &QnOldInvitedView::color1)
      .Field("MyIDTxt", &QnOldInvitedView::MyIDTxt)
      .Field("FriendCountTxt", &QnOldInvitedView::FriendCountTxt)
      .Field("InvitationCountTxt", &QnOldInvitedView::InvitationCountTxt)
      .Field("InvitationTipsTxt", &QnOldInvitedView::InvitationTipsTxt)
      .Field("InvitationSingleRewardTxt", &QnOldInvitedView::InvitationSingleRewardTxt)
      .Field("Get", &QnOldInvitedView::Get)
      .Field("FriendRewardTxt", &QnOldInvitedView::FriendRewardTxt)
      .Field("RuleBtn", &QnOldInvitedView::RuleBtn)
      .Field("CloseBtn", &QnOldInvitedView::CloseBtn)
      .Field("FriendBtn", &QnOldInvitedView::FriendBtn)
      .Field("InvitedBtn", &QnOldInvitedView::InvitedBtn)
      .Field("RecordBtn", &QnOldInvitedView::RecordBtn)
      .Field("ItemP", &QnOldInvitedView::ItemP)
      .Field("Item", &QnOldInvitedView::Item)
      .Field("ScrollRectControl", &QnOldInvitedView::ScrollRectControl);
}
BG_REGISTER_COMPONENT(QnOldInvitedView);

QnOldInvitedView::QnOldInvitedView() : color2(tasks::kInvitationColorOff) {}

void QnOldInvitedView::Start() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::OldInvited_page_show);
  QnOldInvitedModel& model = QnOldInvitedModel::Instance();
  // These two flags steer QnOldInvitedEntrance::OnConfig. The stored 1 lets a later run open the
  // screen by itself; isShowPage stops that for the rest of this run. Being set here, they count a
  // screen that really started, not just a request to show one.
  QnOldInvitedModel::SetHasShown(1);
  model.isShowPage = true;
  tasks::ShiftTopBarForSafeArea(*this);
  // This is a copy, so later changes to it don't reach the model. Without a record the
  // default-constructed values are shown.
  if (const OldInvitedConfig* record = model.Record()) InvitedRebate = *record;
  platform::WireClick(RuleBtn, *this, &QnOldInvitedView::RuleBtnOnClick);
  platform::WireClick(CloseBtn, *this, &QnOldInvitedView::CloseBtnOnClick);
  platform::WireClick(FriendBtn, *this, &QnOldInvitedView::FriendBtnOnClick);
  platform::WireClick(InvitedBtn, *this, &QnOldInvitedView::InvitedBtnOnClick);
  platform::WireClick(RecordBtn, *this, &QnOldInvitedView::RecordBtnOnClick);
  if (QnScrollRectControl* control = ScrollRectControl.Get()) {
    platform::Ref<QnOldInvitedView> self(this);
    // The scroll control keeps this callback, so it captures a Ref that can be tested and not the
    // view itself.
    control->OnBottom = [self] {
      if (QnOldInvitedView* view = self.Get()) view->SetNextPage();
    };
  }
  const std::string userId =
      FrameConst::loginInfo ? std::to_string(FrameConst::loginInfo->accountDto.userId) : "";
  SetText(MyIDTxt, Label(tasks::kUserIdLabelKey) + userId);
  Init();
  RefreshFriends();
  // Comes last, when the labels and friend rows are already in place.
  QnGuideView_OldInvited::ShowView(this);
}

// Redraws everything but the user ID and the friend rows. It can be called again whenever
// InvitedRebate changes, as OnCashedOut does.
void QnOldInvitedView::Init() {
  const frame::LanguageManager& language = frame::LanguageManager::Ins();
  SetText(InvitationCountTxt, platform::text::StringFormat(language.GetTextByKey(kRewardedKey),
                                                           std::string(tasks::kCountOpen) +
                                                               std::to_string(InvitedRebate.rewardInviteNum) +
                                                               std::string(tasks::kCountClose)));
  SetText(Get, Label(tasks::kGetLabelKey));
  SetText(FriendRewardTxt, Money(InvitedRebate.amount));
  SetText(InvitationTipsTxt, platform::text::StringFormat(language.GetTextByKey(kTipsKey)));
  SetText(InvitationSingleRewardTxt, Money(InvitedRebate.singleInviteAmount));
  SetText(FriendCountTxt, platform::text::StringFormat(language.GetTextByKey(kFriendCountKey),
                                                       std::to_string(InvitedRebate.invitedUserNum)));
  // Nothing earned is nothing to cash out, even with a minimum of 0.
  const bool live = InvitedRebate.amount > 0 && !(InvitedRebate.amount < InvitedRebate.minAmount);
  // With a minimum of 10, an amount of 10 makes the button live and 5 does not; 0 against a
  // minimum of 0 does not either.
  tasks::SetClaimButton(FriendBtn, live, color1, color2);
  // Init also runs after a withdrawal, but the amount is 0 by then, so no second report is sent
  // for it.
  if (live) SDKExtendsReport::Report(SDKExtendsReportEvent::OldInvited_Claim_show);
}

void QnOldInvitedView::RefreshFriends() {
  if (platform::Transform* parent = ItemP.Get()) {
    // Counts down so that a row leaving the list can't shift the ones still to be visited.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
      platform::GameObject& row = parent->GetChild(i)->gameObject();
      // The template may sit among the rows. Destroying it would leave AddFriendItem with nothing
      // to copy.
      if (&row != Item.Get()) platform::Destroy(row);
    }
  }
  for (const OldInvitedAdRebates& entry : InvitedRebate.invitedAdRebates) AddFriendItem(entry);
}

void QnOldInvitedView::AddFriendItem(const OldInvitedAdRebates& info) {
  platform::GameObject* tmpl = Item.Get();
  platform::Transform* parent = ItemP.Get();
  // Without a template or a parent the list stays empty, and the rest of the screen still works.
  if (!tmpl || !parent) return;
  platform::GameObject* row = platform::Instantiate(*tmpl, parent);
  // A copy without this component stays in the list with the template's own content.
  if (auto* item = row->GetComponent<FriendRebateItem>()) item->ShowContent(info);
}

void QnOldInvitedView::SetNextPage() {
  if (!_hasNextPage) platform::Log::Info(std::string(kLogPrefix) + "no further page of friends");
}

// Packs the whole amount into a withdrawal request and opens the withdrawal screen over this one.
// The type old_invited tells it which earnings are meant, and the method and icon both start from
// the common default text. This screen stays as it is until the callback reports success.
void QnOldInvitedView::FriendBtnOnClick() {
  auto info = std::make_shared<cashout::QnWithdrawInfo>();
  info->amount = InvitedRebate.amount;
  info->type = QnWithdrawType::old_invited;
  info->id = 1;
  info->withdrawType = std::string(LoginConfig::kCommonDefault);
  info->payIcon = std::string(LoginConfig::kCommonDefault);
  platform::Ref<QnOldInvitedView> self(this);
  cashout::QnWithdrawView::ShowView(info, [self] {
    if (QnOldInvitedView* view = self.Get()) view->OnCashedOut();
  });
  SDKExtendsReport::Report(SDKExtendsReportEvent::OldInvited_Claim_click);
}

// The model's record is changed as well as the copy, or a reader of Record would still find the
// old amount before the next fetch. The reward per invitation, the number of invited friends and
// the friend rows are kept.
void QnOldInvitedView::OnCashedOut() {
  InvitedRebate.amount = 0;
  InvitedRebate.rewardInviteNum = 0;
  if (OldInvitedConfig* record = QnOldInvitedModel::Instance().Record()) {
    record->amount = 0;
    record->rewardInviteNum = 0;
  }
  Init();
}

void QnOldInvitedView::RecordBtnOnClick() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::OldInvited_record_click);
  const std::string currency =
      FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.currency : std::string();
  // Upper-casing the account's code makes the match ignore ASCII case: "abc" and "ABC" count as
  // the same. This relies on kCardCurrencyCode being written in capitals. A match leads to the
  // card screen, and other currencies go to the record list.
  if (platform::text::ToUpperAscii(currency) == QnSDK::kCardCurrencyCode) {
    cashout::QnCreditCardView::ShowView();
    return;
  }
  // The record list is shared, so the type is passed to pick out this feature's withdrawals.
  QnBonusPoolRecordModel::Instance().Show(QnWithdrawType::old_invited);
}

void QnOldInvitedView::InvitedBtnOnClick() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::OldInvited_invite_click);
  tasks::ShareInvite();
}

void QnOldInvitedView::RuleBtnOnClick() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::OldInvited_rule_click);
  // No listener is passed: this screen does not follow what happens to the rule page.
  QnOldInvitedRuleModel::Instance().Show(nullptr);
}

void QnOldInvitedView::CloseBtnOnClick() {
  Destroy();
  ReportEvent_pageQuitClick();
}

// Goes through the button's handler, so a close from elsewhere sends the same quit report as a
// click.
void QnOldInvitedView::CloseView() {
  CloseBtnOnClick();
}

}  // namespace reward
