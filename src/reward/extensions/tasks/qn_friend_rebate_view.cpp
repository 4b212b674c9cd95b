/*
 * Runs the invitation screen on its own copy of the model's state, _FriendRebate. Start subscribes
 * to balance changes, wires the buttons and draws through Init, RefreshFriends and
 * RefreshLeftTime; Update counts the seconds down and at 0 asks the model again, after which
 * OnRefresh repeats those three steps and restarts paging. Claims and further pages change labels,
 * buttons and rows directly and leave the copy as it is. Replies can arrive after the screen has
 * gone, so their callbacks hold a Ref and test it first.
 */
#include "reward/extensions/tasks/qn_friend_rebate_view.h"

#include <string>

#include "frame/locale/language_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/text/string_format.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_guide_view_friend_rebate.h"
#include "reward/core/qn_scroll_rect_control.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/friend_rebate_item.h"
#include "reward/extensions/tasks/invitation_look.h"
#include "reward/extensions/tasks/invite_share.h"
#include "reward/extensions/tasks/qn_friend_rebate_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_rank_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_record_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_rule_model.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnFriendRebateView: ";

std::string Money(double amount) {
  return DoubleExtensions::ToCurrencyString(amount, true);
}

void SetText(const platform::Ref<platform::Text>& ref, const std::string& text) {
  if (platform::Text* label = ref.Get()) label->SetText(text);
}

void SetShown(const platform::Ref<platform::Text>& ref, bool shown) {
  if (platform::Text* label = ref.Get()) label->gameObject().SetActive(shown);
}

std::string Label(std::string_view key) {
  return frame::LanguageManager::Ins().GetTextByKey(key) + std::string(tasks::kInvitationSeparator);
}

}  // namespace

void QnFriendRebateView::Bind(platform::Binding<QnFriendRebateView>& b) {
  b.Field("color1", &QnFriendRebateView::color1)
      .Field("DiamondTxt", &QnFriendRebateView::DiamondTxt)
      .Field("MyIDTxt", &QnFriendRebateView::MyIDTxt)
      .Field("RewardTxt", &QnFriendRebateView::RewardTxt)
      .Field("FriendCountTxt", &QnFriendRebateView::FriendCountTxt)
      .Field("InvitationCountTxt", &QnFriendRebateView::InvitationCountTxt)
      .Field("Get", &QnFriendRebateView::Get)
      .Field("FriendRewardTxt", &QnFriendRebateView::FriendRewardTxt)
      .Field("TodayTxt", &QnFriendRebateView::TodayTxt)
      .Field("CountDown", &QnFriendRebateView::CountDown)
      .Field("RankBtn", &QnFriendRebateView::RankBtn)
      .Field("RuleBtn", &QnFriendRebateView::RuleBtn)
      .Field("CloseBtn", &QnFriendRebateView::CloseBtn)
      .Field("AdBtn", &QnFriendRebateView::AdBtn)
      .Field("FriendBtn", &QnFriendRebateView::FriendBtn)
      .Field("InvitedBtn", &QnFriendRebateView::InvitedBtn)
      .Field("RecordBtn", &QnFriendRebateView::RecordBtn)
      .Field("ItemP", &QnFriendRebateView::ItemP)
      .Field("Item", &QnFriendRebateView::Item)
      .Field("ScrollRectControl", &QnFriendRebateView::ScrollRectControl);
}
BG_REGISTER_COMPONENT(QnFriendRebateView);

QnFriendRebateView::QnFriendRebateView() : color2(tasks::kInvitationColorOff) {}

void QnFriendRebateView::Start() {
  tasks::ShiftTopBarForSafeArea(*this);
  platform::Ref<QnFriendRebateView> self(this);
  // Dropped in CloseBtnOnClick and also in OnDestroy, which covers a screen that goes away without
  // its close button.
  balanceConnection_.held = UserScoreInfo::balanceChanged.Connect([self](double amount, double bonus) {
    if (QnFriendRebateView* view = self.Get()) view->DiamondCurrencyUpdate(amount, bonus);
  });
  if (const FriendRebate* record = QnFriendRebateModel::Instance().Record()) _FriendRebate = *record;
  platform::WireClick(RankBtn, *this, &QnFriendRebateView::RankBtnOnClick);
  platform::WireClick(RuleBtn, *this, &QnFriendRebateView::RuleBtnOnClick);
  platform::WireClick(CloseBtn, *this, &QnFriendRebateView::CloseBtnOnClick);
  platform::WireClick(AdBtn, *this, &QnFriendRebateView::AdBtnOnClick);
  platform::WireClick(FriendBtn, *this, &QnFriendRebateView::FriendBtnOnClick);
  platform::WireClick(InvitedBtn, *this, &QnFriendRebateView::InvitedBtnOnClick);
  platform::WireClick(RecordBtn, *this, &QnFriendRebateView::RecordBtnOnClick);
  if (QnScrollRectControl* control = ScrollRectControl.Get()) {
    control->OnBottom = [self] {
      if (QnFriendRebateView* view = self.Get()) view->SetNextPage();
    };
  }
  SetText(TodayTxt, Label(kTodayKey));
  // Without login data the label is still set, with nothing after the separator.
  const std::string userId =
      FrameConst::loginInfo ? std::to_string(FrameConst::loginInfo->accountDto.userId) : "";
  SetText(MyIDTxt, Label(tasks::kUserIdLabelKey) + userId);
  SetText(DiamondTxt,
          UserScoreInfo::coinInfo ? Money(UserScoreInfo::coinInfo->coin) : std::string(kNoBalance));
  Init();
  RefreshFriends();
  RefreshLeftTime();
  // Comes after the list is drawn, because the guide clears it. When no guide results, guideOpen_
  // stays false and Update has nothing to restore.
  guide_ = QnGuideView_FriendRebate::ShowView(this);
  guideOpen_ = guide_.Get() != nullptr;
}

// Redraws the rows from _FriendRebate, which lacks the pages appended later, so paging has to go
// back to page 2 or those friends would be skipped. Clearing guideOpen_ keeps Update from
// repeating this on the next frame.
void QnFriendRebateView::RestoreAfterGuide() {
  guideOpen_ = false;
  RefreshFriends();
  _friendsPage = 2;
  _hasNextPage = true;
}

void QnFriendRebateView::Init() {
  const frame::LanguageManager& language = frame::LanguageManager::Ins();
  SetText(RewardTxt, Money(_FriendRebate.adCoin));
  SetText(FriendRewardTxt, Money(_FriendRebate.inviteCoin));
  // The placeholder is joined to the language text before formatting, so 12 invited friends put "
  // 12" after the label.
  SetText(FriendCountTxt, platform::text::StringFormat(
                              language.GetTextByKey(kFriendCountKey) + std::string(kFriendCountFormat),
                              std::to_string(_FriendRebate.invitedUserNum)));
  // Here the language text has to carry the placeholder itself; the count goes in with kCountOpen
  // before it and kCountClose after it.
  SetText(InvitationCountTxt,
          platform::text::StringFormat(language.GetTextByKey(kYesterdayKey),
                                       std::string(tasks::kCountOpen) +
                                           std::to_string(_FriendRebate.yesterdayInviteNum) +
                                           std::string(tasks::kCountClose)));
  SetText(Get, Label(tasks::kGetLabelKey));
  // The countdown and the today label are alternatives: adCoinTake shows the first and hides the
  // second.
  SetShown(CountDown, _FriendRebate.adCoinTake);
  SetShown(TodayTxt, !_FriendRebate.adCoinTake);
  // A claim is offered only while the pot is untaken and above 0.
  tasks::SetClaimButton(AdBtn, !_FriendRebate.adCoinTake && _FriendRebate.adCoin > 0, color1, color2);
  tasks::SetClaimButton(FriendBtn, !_FriendRebate.inviteCoinTake && _FriendRebate.inviteCoin > 0, color1,
                        color2);
}

void QnFriendRebateView::RefreshLeftTime() {
  // The extra second lets Update reach its test for exactly 0 even when the state says 0: the
  // count starts at 1 and the first tick brings it to 0. Starting from 0, that tick would give -1
  // and no refresh would follow.
  timeLeft = _FriendRebate.timeLeft + 1;
  SetText(CountDown, TimeText(timeLeft, false));
  SetText(RewardTxt, Money(_FriendRebate.adCoin));
}

void QnFriendRebateView::Update() {
  // A guide that was destroyed and one that was merely hidden both count as closed.
  if (guideOpen_ && (!guide_.Get() || !guide_->gameObject().activeInHierarchy())) RestoreAfterGuide();
  _oneTime += platform::Time::deltaTime();
  // At most one second comes off per frame, and what exceeds 1 is dropped: frames of 0.4 tick at
  // 1.2 and begin again from 0. While a refresh is out the countdown stands still.
  if (_oneTime < 1 || isLoading) return;
  timeLeft -= 1;
  SetText(CountDown, TimeText(timeLeft, false));
  _oneTime = 0;
  if (timeLeft != 0) return;
  // Set before the request, so that Update cannot send a second one while the reply is awaited.
  isLoading = true;
  // The refresh redraws the list from its first page, so paging starts over with it.
  QnFriendRebateModel& model = QnFriendRebateModel::Instance();
  model.pageNum = 1;
  platform::Ref<QnFriendRebateView> self(this);
  model.ReqStar(
      [self] {
        if (QnFriendRebateView* view = self.Get()) view->OnRefresh();
      },
      nullptr);
}

void QnFriendRebateView::OnRefresh() {
  // The copy comes first, since the redraws below read it; with no record the old state is drawn
  // again.
  if (const FriendRebate* record = QnFriendRebateModel::Instance().Record()) _FriendRebate = *record;
  Init();
  RefreshFriends();
  RefreshLeftTime();
  // Cleared after RefreshLeftTime has set a new count, so Update resumes from that and not from 0.
  isLoading = false;
  _friendsPage = 2;
  _hasNextPage = _FriendRebate.invitedAdRebates.size() > kFullPage;
}

// For 3725 seconds the parts are 01, 02 and 05; with `flag` set just 02 and 05, the hours being
// left out. At 216000 seconds, which is 60 hours, the hour part is back at 00.
std::string QnFriendRebateView::TimeText(std::int32_t time, bool flag) {
  const std::int32_t h = (time / 3600) % 60;
  const std::int32_t m = (time / 60) % 60;
  const std::int32_t s = time % 60;
  const std::string sep(tasks::kInvitationSeparator);
  auto two = [](std::int32_t n) { return platform::text::StringFormat("{0:D2}", n); };
  if (flag) return two(m) + sep + two(s);
  return two(h) + sep + two(m) + sep + two(s);
}

void QnFriendRebateView::RefreshFriends() {
  if (platform::Transform* parent = ItemP.Get()) {
    for (int i = parent->childCount() - 1; i >= 0; --i) {
      platform::GameObject& row = parent->GetChild(i)->gameObject();
      // The template may sit among the rows at any index, so it is recognized by address.
      // Destroying it would leave AddFriendItem nothing to clone.
      if (&row != Item.Get()) platform::Destroy(row);
    }
  }
  for (const InvitedAdRebates& entry : _FriendRebate.invitedAdRebates) AddFriendItem(entry);
}

void QnFriendRebateView::AddFriendItem(const InvitedAdRebates& info) {
  platform::GameObject* tmpl = Item.Get();
  platform::Transform* parent = ItemP.Get();
  if (!tmpl || !parent) return;
  platform::GameObject* row = platform::Instantiate(*tmpl, parent);
  if (auto* item = row->GetComponent<FriendRebateItem>()) item->ShowContent(info);
}

void QnFriendRebateView::SetNextPage() {
  if (!_hasNextPage) {
    platform::Log::Info(std::string(kLogPrefix) + "no further page of friends");
    return;
  }
  platform::Ref<QnFriendRebateView> self(this);
  // Paging fields change in OnPage alone, so after a failure the next drag asks for the same page.
  QnFriendRebateModel::Instance().ReqPage(
      _friendsPage,
      [self](const FriendRebate& info) {
        if (QnFriendRebateView* view = self.Get()) view->OnPage(info);
      },
      nullptr);
}

void QnFriendRebateView::OnPage(const FriendRebate& info) {
  // An empty page ends paging without moving the page number.
  if (info.invitedAdRebates.empty()) {
    _hasNextPage = false;
    return;
  }
  // 10 friends mean another page may follow; 9 mean this was the last.
  _hasNextPage = info.invitedAdRebates.size() > kFullPage;
  _friendsPage += 1;
  // These rows exist only on screen. RefreshFriends removes them, which is why its later callers
  // also set _friendsPage back to 2.
  for (const InvitedAdRebates& entry : info.invitedAdRebates) AddFriendItem(entry);
}

void QnFriendRebateView::AdBtnOnClick() {
  platform::Ref<QnFriendRebateView> self(this);
  QnFriendRebateModel::Instance().ReqClaim(
      tasks::kAdCoinType,
      [self](const FriendClaim& claim) {
        QnFriendRebateView* view = self.Get();
        if (!view) return;
        // Switched by hand to the look Init gives a taken pot, because _FriendRebate still holds
        // the state from before the claim.
        SetShown(view->CountDown, true);
        SetShown(view->TodayTxt, false);
        // Two figures of the reply are used: addCoin is what the reward view shows, coin is what
        // goes to UpdateScore.
        cashout::QnRewardView::ShowView(claim.addCoin, 0, false, std::string(LoginConfig::kCommonDefault));
        UserScoreInfo::UpdateScore(claim.coin);
        tasks::SetClaimButton(view->AdBtn, false, view->color1, view->color2);
      },
      nullptr);
}

// Works like AdBtnOnClick but leaves the countdown and today label alone, since they follow the
// advertisement pot.
void QnFriendRebateView::FriendBtnOnClick() {
  platform::Ref<QnFriendRebateView> self(this);
  QnFriendRebateModel::Instance().ReqClaim(
      tasks::kInviteCoinType,
      [self](const FriendClaim& claim) {
        QnFriendRebateView* view = self.Get();
        if (!view) return;
        cashout::QnRewardView::ShowView(claim.addCoin, 0, false, std::string(LoginConfig::kCommonDefault));
        UserScoreInfo::UpdateScore(claim.coin);
        tasks::SetClaimButton(view->FriendBtn, false, view->color1, view->color2);
      },
      nullptr);
}

void QnFriendRebateView::RankBtnOnClick() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::friend_rebate_rank_click);
  QnFriendRebateRankModel::Instance().Show(nullptr);
}

void QnFriendRebateView::RecordBtnOnClick() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::friend_rebate_record_click);
  QnFriendRebateRecordModel::Instance().Show(nullptr);
}

void QnFriendRebateView::RuleBtnOnClick() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::friend_rebate_rule_click);
  QnFriendRebateRuleModel::Instance().Show(nullptr);
}

void QnFriendRebateView::InvitedBtnOnClick() {
  tasks::ShareInvite();
}

void QnFriendRebateView::CloseBtnOnClick() {
  // Disconnected before Destroy, so no balance change is drawn on a screen that is closing.
  // OnDestroy disconnects again, so a repeated call has to be harmless.
  balanceConnection_.held.Disconnect();
  Destroy();
  ReportEvent_pageQuitClick();
}

// Takes the button's path, so closing this way also drops the subscription and reports the quit.
void QnFriendRebateView::CloseView() {
  CloseBtnOnClick();
}

// Shows the first figure alone; the second parameter is there to fit the signal's two arguments.
void QnFriendRebateView::DiamondCurrencyUpdate(double amount, double) {
  SetText(DiamondTxt, Money(amount));
}

void QnFriendRebateView::OnDestroy() {
  balanceConnection_.held.Disconnect();
  QnExtendsView::OnDestroy();
}

}  // namespace reward
