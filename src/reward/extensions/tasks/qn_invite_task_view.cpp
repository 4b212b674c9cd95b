/*
 * Fills the invite screen from the record InviteTaskModel holds and grows the friend list page by
 * page. Start wires the buttons, draws goal and award through UpdateView and gives the grid its
 * row count; the grid then asks OnCellUpdate to fill a cell from inviteds by index. Dragging to
 * the bottom runs SetNextPage, whose reply is appended to inviteds before the count is raised. A
 * cash-out changes the model's record and redraws from it. Callbacks hold a Ref to the view and
 * test it, because the view may be gone by the time they run.
 */
#include "reward/extensions/tasks/qn_invite_task_view.h"

#include <string>
#include <utility>

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/text/ascii.h"
#include "platform/text/string_format.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_credit_card_view.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_guide_view_button_click.h"
#include "reward/core/qn_scroll_grid_cell.h"
#include "reward/core/qn_scroll_grid_vertical.h"
#include "reward/core/qn_scroll_rect_control.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/invite_item.h"
#include "reward/extensions/tasks/invite_share.h"
#include "reward/extensions/tasks/invite_task_model.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnInviteTaskView: ";
// Far outside the visible area: where the measuring row is laid out.
constexpr platform::Vector2 kOffScreen{10000, 10000};
constexpr float kGuideHandScale = 0.75f;
constexpr float kGuideHandSeconds = 0.8f;

// Holds 0 until the credit card button's guide has been shown and 1 afterwards. The static is
// built on the first call rather than at program start.
platform::Stored<std::int32_t>& CreditGuide() {
  static platform::Stored<std::int32_t> value{std::string(tasks::kInviteTaskCreditGuideKey), 0};
  return value;
}

// Only the account's side is upper-cased, so kCardCurrencyCode itself has to be in upper case to
// match. Without login info the answer is false.
bool IsCardCurrency() {
  return FrameConst::loginInfo &&
         platform::text::ToUpperAscii(FrameConst::loginInfo->accountDto.currency) == QnSDK::kCardCurrencyCode;
}

// An absent list counts as zero, so a caller that gets a non-zero result may dereference
// friendInviteds without a further check.
std::size_t FriendCount(const OvData_Invite& page) {
  return page.friendInviteds ? page.friendInviteds->size() : 0;
}

}  // namespace

// SpaceMeasuringRow and FillGrid are bound as methods because Invoke finds them by these strings;
// renaming one means changing the string here and in the Invoke call.
void QnInviteTaskView::Bind(platform::Binding<QnInviteTaskView>& b) {
  b.Field("closeBtn", &QnInviteTaskView::closeBtn)
      .Field("inviteBtn", &QnInviteTaskView::inviteBtn)
      .Field("creditCardBtn", &QnInviteTaskView::creditCardBtn)
      .Field("withdraw", &QnInviteTaskView::withdraw)
      .Field("slider", &QnInviteTaskView::slider)
      .Field("withdrawImg", &QnInviteTaskView::withdrawImg)
      .Field("inviteTargetText", &QnInviteTaskView::inviteTargetText)
      .Field("inviteReward", &QnInviteTaskView::inviteReward)
      .Field("sprite_withdraw", &QnInviteTaskView::sprite_withdraw)
      .Field("sprite_withdraw_grey", &QnInviteTaskView::sprite_withdraw_grey)
      .Field("InviteItem", &QnInviteTaskView::InviteItem)
      .Field("InviteItemContent", &QnInviteTaskView::InviteItemContent)
      .Field("guideView", &QnInviteTaskView::guideView)
      .Field("guideHand", &QnInviteTaskView::guideHand)
      .Field("userIdContent", &QnInviteTaskView::userIdContent)
      .Field("userIdBg", &QnInviteTaskView::userIdBg)
      .Field("userId_btn_ok", &QnInviteTaskView::userId_btn_ok)
      .Field("userIdText", &QnInviteTaskView::userIdText)
      .Method("SpaceMeasuringRow", &QnInviteTaskView::SpaceMeasuringRow)
      .Method("FillGrid", &QnInviteTaskView::FillGrid);
}
BG_REGISTER_COMPONENT(QnInviteTaskView);

// Awards already taken are subtracted as whole targets. With target 5, 12 friends completed and 2
// awards taken, the result is (12 - 10) / 5 = 0.4. Nothing is clamped: with no award taken the
// same numbers give 2.4.
float QnInviteTaskView::Ratio(const OvData_Invite& info) {
  if (info.inviteTarget <= 0) {
    platform::Log::Error(std::string(kLogPrefix) + "invite target " + std::to_string(info.inviteTarget) +
                         " is not positive");
    return 0;
  }
  // The division has to be done in float; in integers 2 / 5 would be 0 and the bar would stay
  // empty until the goal was met.
  const float target = static_cast<float>(info.inviteTarget);
  return (static_cast<float>(info.inviteCompleted) - static_cast<float>(info.taked) * target) / target;
}

// The user id panel is hidden by a zero scale, which ShowUserId sets to 1 and CloseUserIdBg back
// to 0.
void QnInviteTaskView::Awake() {
  if (platform::Transform* content = userIdContent.Get()) content->SetLocalScale({0, 0, 0});
  platform::WireClick(userId_btn_ok, *this, &QnInviteTaskView::CloseUserIdBg);
}

void QnInviteTaskView::Start() {
  platform::WireClick(closeBtn, *this, &QnInviteTaskView::CloseView);
  // The close button has zero size for the first 3 seconds, then grows to full size in half a
  // second.
  if (platform::Button* close = closeBtn.Get()) {
    platform::Transform& t = close->transform();
    t.SetLocalScale({0, 0, 0});
    platform::DOScale(t, 1.0f, kCloseGrow).SetDelay(kCloseDelay);
  }
  platform::WireClick(inviteBtn, *this, &QnInviteTaskView::Invite);
  platform::WireClick(withdraw, *this, &QnInviteTaskView::OnWithDraw);
  platform::WireClick(creditCardBtn, *this, &QnInviteTaskView::OnCreditClick);

  platform::Ref<QnInviteTaskView> self(this);
  platform::Transform* content = InviteItemContent.Get();
  if (content) scrollGridVertical = content->gameObject().GetComponent<QnScrollGridVertical>();
  if (QnScrollGridVertical* grid = scrollGridVertical.Get()) {
    grid->AddCellListener([self](QnScrollGridCell& cell) {
      if (QnInviteTaskView* view = self.Get()) view->OnCellUpdate(cell);
    });
  }
  // Works on a copy; when the model holds no record, a default one stands in and the friend list
  // starts empty.
  OvData_Invite record;
  if (const OvData_Invite* held = InviteTaskModel::Instance().Record()) record = *held;
  inviteds = record.friendInviteds.value_or(std::vector<InviteFriendInfo>{});
  UpdateView(record);
  // The record's own friends serve as page 1, so the first request from the grid asks for page 2.
  _invitePage = 2;
  // A page of at least pageSize friends suggests another one follows: 10 friends allow a request,
  // 7 do not. If the last page holds exactly 10, one more request comes back empty and ends the
  // paging.
  _hasNextPage = inviteds.size() > static_cast<std::size_t>(pageSize - 1);
  if (content)
    if (auto* control = content->gameObject().GetComponent<QnScrollRectControl>())
      control->OnBottom = [self] {
        if (QnInviteTaskView* view = self.Get()) view->SetNextPage();
      };
  SDKExtendsReport::TrackInvitePageShow();

  QnScrollGridVertical* grid = scrollGridVertical.Get();
  platform::GameObject* tmpl = InviteItem.Get();
  if (inviteds.empty() || !grid || !tmpl || !content) return;
  // Only the first friend's number of games decides. Below four, the template serves as the row as
  // it is and the grid can be filled at once.
  if (inviteds.front().games.size() < kTallRowGames) {
    grid->tempCell = tmpl;
    grid->SetCellCount(static_cast<int>(inviteds.size()));
    return;
  }
  // The grid takes its row height from its template: lay out a filled row first.
  platform::GameObject* row = platform::Instantiate(*tmpl, content);
  // The row must carry real content before it is measured, as its games are what make it taller
  // than the template.
  if (auto* item = row->GetComponent<reward::InviteItem>()) item->ShowContent(this, inviteds.front());
  if (platform::RectTransform* rt = row->rectTransform()) rt->anchoredPosition = kOffScreen;
  row->SetActive(true);
  // The grid gets its template now but its count only in FillGrid, two steps of 0.1 s later, so
  // that no cell is made from a row whose layout has not settled.
  grid->tempCell = row;
  measuringRow_ = row;
  Invoke("SpaceMeasuringRow", kMeasureStepSeconds);
}

void QnInviteTaskView::SpaceMeasuringRow() {
  if (platform::GameObject* row = measuringRow_.Get())
    if (auto* layout = row->GetComponent<platform::HorizontalLayoutGroup>()) layout->SetSpacing(1);
  Invoke("FillGrid", kMeasureStepSeconds);
}

// Reads the size when it runs, so friends appended since Start are counted too.
void QnInviteTaskView::FillGrid() {
  if (QnScrollGridVertical* grid = scrollGridVertical.Get())
    grid->SetCellCount(static_cast<int>(inviteds.size()));
}

// While isLockView is set, the press is dropped without closing or reporting.
void QnInviteTaskView::CloseView() {
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

// Runs at Start and again after a cash-out, so everything here is recomputed from the record it is
// given.
void QnInviteTaskView::UpdateView(const OvData_Invite& info) {
  if (platform::Text* text = inviteTargetText.Get())
    text->SetText(platform::text::StringFormat(frame::LanguageManager::Ins().GetTextByKey(kTargetKey),
                                               info.inviteTarget));
  const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
  if (platform::Text* text = inviteReward.Get())
    text->SetText(symbol + DoubleExtensions::ToCurrencyString(info.award.amount, true));
  // One ratio drives the bar and the cash-out button. It can pass 1 when several awards are due,
  // hence the test for 1 or more.
  const float ratio = Ratio(info);
  if (platform::Image* bar = slider.Get()) bar->fillAmount = ratio;
  isCanWithDraw = ratio >= 1;
  if (platform::Image* image = withdrawImg.Get())
    image->SetSprite(isCanWithDraw ? sprite_withdraw : sprite_withdraw_grey);
  // The card button appears once an award has been taken in the card currency. Since a cash-out
  // raises taked and redraws, it can appear while the screen is open.
  if (info.taked < 1 || !IsCardCurrency()) return;
  platform::Button* credit = creditCardBtn.Get();
  if (!credit) return;
  credit->gameObject().SetActive(true);
  if (CreditGuide().Get() != 0) return;
  // Marked before the guide opens, so that a later redraw does not show it again.
  CreditGuide().Set(1);
  QnGuideView_ButtonClick::ShowView(credit, true);
}

void QnInviteTaskView::OnCellUpdate(QnScrollGridCell& cell) {
  const int index = cell.index();
  // An index beyond the list leaves the cell untouched instead of reading past the end of
  // inviteds.
  if (index < 0 || index >= static_cast<int>(inviteds.size())) return;
  if (auto* item = cell.gameObject().GetComponent<reward::InviteItem>())
    item->ShowContent(this, inviteds[static_cast<std::size_t>(index)]);
}

void QnInviteTaskView::SetNextPage() {
  if (!_hasNextPage) {
    platform::Log::Info(std::string(kLogPrefix) + "no further page");
    return;
  }
  // The grid may report its bottom again while a reply is pending; without this check the same
  // page would be requested twice and its friends listed twice.
  if (pageAsked_) return;
  pageAsked_ = true;
  QnSDKCommon::ShowLoading();
  platform::Ref<QnInviteTaskView> self(this);
  const std::int32_t page = _invitePage;
  InviteTaskModel::ReqPage(
      page,
      [self](const OvData_Invite& next) {
        // Hidden before the view is tested: the loading panel must go away even if the screen was
        // closed meanwhile.
        QnSDKCommon::HideLoading();
        QnInviteTaskView* view = self.Get();
        if (!view) return;
        view->pageAsked_ = false;
        if (FriendCount(next) == 0) {
          view->_hasNextPage = false;
          return;
        }
        view->_hasNextPage = next.friendInviteds->size() > static_cast<std::size_t>(pageSize - 1);
        // Advances only on a reply with friends. After a failure the number and _hasNextPage stay
        // as they were, so the next drag asks for the same page.
        view->_invitePage += 1;
        // The friends go in before the count is raised, because OnCellUpdate reads them by index.
        view->inviteds.insert(view->inviteds.end(), next.friendInviteds->begin(), next.friendInviteds->end());
        if (QnScrollGridVertical* grid = view->scrollGridVertical.Get())
          grid->SetCellCount(static_cast<int>(view->inviteds.size()));
      },
      [self, page](const std::string& msg) {
        QnSDKCommon::HideLoading();
        platform::Log::Info(std::string(kLogPrefix) + "page " + std::to_string(page) + " failed: " + msg);
        if (QnInviteTaskView* view = self.Get()) view->pageAsked_ = false;
      });
}

void QnInviteTaskView::Invite() {
  // An invite pressed during the guide ends it first, so the button's raised sorting is undone
  // before sharing starts.
  if (isGuideing) NextGuide();
  tasks::ShareInvite();
}

void QnInviteTaskView::OnWithDraw() {
  if (!isCanWithDraw) return;
  OvData_Invite record;
  if (const OvData_Invite* held = InviteTaskModel::Instance().Record()) record = *held;
  auto info = std::make_shared<cashout::QnWithdrawInfo>();
  info->amount = 0;
  info->type = QnWithdrawType::invitation;
  info->id = -1;
  info->withdrawType = record.award.coinRuleName;
  info->payIcon = record.award.sysIcon;
  platform::Ref<QnInviteTaskView> self(this);
  // The callback fetches the model's record anew, because the one above is a copy. The record is
  // updated even when this view is gone; only the redraw needs the view.
  cashout::QnWithdrawView::ShowView(info, [self] {
    OvData_Invite* held = InviteTaskModel::Instance().Record();
    if (!held) return;
    // Each award taken lowers the ratio by 1. With target 5 and 12 completed, 2.4 becomes 1.4 and
    // the button stays live; the next one leaves 0.4 and greys it.
    held->taked += 1;
    held->canTakeNum -= 1;
    if (QnInviteTaskView* view = self.Get()) view->UpdateView(*held);
  });
}

void QnInviteTaskView::OnCreditClick() {
  cashout::QnCreditCardView::ShowView();
}

void QnInviteTaskView::ShowUserId(const std::string& userId) {
  if (platform::Text* text = userIdText.Get()) text->SetText(userId);
  if (platform::GameObject* bg = userIdBg.Get()) bg->SetActive(true);
  if (platform::Transform* content = userIdContent.Get()) content->SetLocalScale({1, 1, 1});
}

void QnInviteTaskView::CloseUserIdBg() {
  if (platform::GameObject* bg = userIdBg.Get()) bg->SetActive(false);
  if (platform::Transform* content = userIdContent.Get()) content->SetLocalScale({0, 0, 0});
}

void QnInviteTaskView::StartGuide() {
  platform::Button* button = inviteBtn.Get();
  if (!button) return;
  isGuideing = true;
  guideTarget = &button->gameObject();
  if (platform::GameObject* view = guideView.Get()) view->SetActive(true);
  platform::Transform* hand = guideHand.Get();
  if (hand && button->transform().parent()) hand->SetPosition(button->transform().parent()->position());
  // A canvas of its own lets the button be sorted apart from the rest of the view. One already
  // present is reused, so repeated guides do not add a second.
  platform::Canvas* canvas = button->gameObject().GetComponent<platform::Canvas>();
  if (!canvas) canvas = button->gameObject().AddComponent<platform::Canvas>();
  const platform::Canvas* own = gameObject().GetComponent<platform::Canvas>();
  canvas->overrideSorting = true;
  if (own) canvas->sortingLayerName = own->sortingLayerName;
  // One above the view's own order, for example 11 over 10, or 1 if the view has no canvas.
  canvas->sortingOrder = (own ? own->sortingOrder : 0) + 1;
  if (hand)
    platform::DOScale(*hand, kGuideHandScale, kGuideHandSeconds)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetEase(platform::Ease::Linear);
}

// Turns off only the sorting override; the canvas stays on the button for the next StartGuide.
// With guideTarget cleared, a second call does no more than hide the guide again.
void QnInviteTaskView::NextGuide() {
  isGuideing = false;
  if (platform::GameObject* target = guideTarget.Get())
    if (auto* canvas = target->GetComponent<platform::Canvas>()) canvas->overrideSorting = false;
  guideTarget = nullptr;
  if (platform::GameObject* view = guideView.Get()) view->SetActive(false);
}

}  // namespace reward
