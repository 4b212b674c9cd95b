/*
 * Shows the ranked users and loads more as the list is scrolled to its end. Start draws the
 * entries the model already holds; Update then watches the scroll position and calls ReqNextPage,
 * whose reply is appended to the model's list and drawn by DrawFrom from the first new position.
 * Since the list is shared with the model, the view asks for it afresh through inviteInfo instead
 * of keeping a pointer.
 */
#include "reward/extensions/tasks/qn_friend_rebate_rank_view.h"

#include <string>
#include <utility>

#include "frame/locale/language_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "reward/core/qn_scroll_rect_control.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"

namespace reward {

namespace {

// Null when the path leads nowhere or the child has no Text, so callers test the result before
// use.
platform::Text* ChildText(platform::Transform& root, std::string_view path) {
  platform::Transform* found = root.Find(path);
  return found ? found->gameObject().GetComponent<platform::Text>() : nullptr;
}

}  // namespace

void QnFriendRebateRankView::Bind(platform::Binding<QnFriendRebateRankView>& b) {
  b.Field("closeBtn", &QnFriendRebateRankView::closeBtn)
      .Field("item", &QnFriendRebateRankView::item)
      .Field("itemParent", &QnFriendRebateRankView::itemParent)
      .Field("scroll", &QnFriendRebateRankView::scroll);
}
BG_REGISTER_COMPONENT(QnFriendRebateRankView);

QnFriendRebateRankModel::Page* QnFriendRebateRankView::inviteInfo() {
  return QnFriendRebateRankModel::Instance().Record();
}

void QnFriendRebateRankView::Start() {
  platform::WireClick(closeBtn, *this, &QnFriendRebateRankView::CloseView);
  pageSize = QnFriendRebateRankModel::Instance().pageSize;
  const QnFriendRebateRankModel::Page* list = inviteInfo();
  count = list ? static_cast<std::int32_t>(list->size()) : 0;
  SDKExtendsReport::TrackInvitePageShow();
  // Starts the interval at opening, so the first further page waits more than kPageInterval too.
  lastTimer = platform::Time::time();
  frame::LanguageManager& language = frame::LanguageManager::Ins();
  for (auto [path, key] : {std::pair{kTitleChild, kTitleKey}, std::pair{kUserHeadChild, kUserHeadKey},
                           std::pair{kNumHeadChild, kNumHeadKey}}) {
    if (platform::Text* text = ChildText(transform(), path)) text->SetText(language.GetTextByKey(key));
  }
  pageIndex = 1;
  DrawFrom(0);
  SDKExtendsReport::Report(SDKExtendsReportEvent::ad_leaderboard_page_show);
}

void QnFriendRebateRankView::Update() {
  const QnFriendRebateRankModel::Page* list = inviteInfo();
  // A list shorter than one page means there is nothing further to fetch. With pages of 20, a list
  // of 20 or 40 entries may still grow, and at 60 it is past kMaxEntries and paging stops.
  if (!list || list->size() > kMaxEntries || list->size() < static_cast<std::size_t>(pageSize)) return;
  const platform::ScrollRect* view = scroll.Get();
  // The same bottom as the paged lists' drag control: a float position may stop just above 0.
  if (!view || view->verticalNormalizedPosition() >= QnScrollRectControl::kBottomPosition) return;
  const float now = platform::Time::time();
  // Update runs again and again while the list rests at its end; this gap keeps it from sending a
  // request each time.
  if (now - lastTimer <= kPageInterval) return;
  lastTimer = now;
  ++pageIndex;
  ReqNextPage();
}

void QnFriendRebateRankView::ReqNextPage() {
  platform::Ref<QnFriendRebateRankView> self(this);
  // Copied for the log line, since pageIndex may have moved on by the time the reply comes.
  const std::int32_t page = pageIndex;
  QnFriendRebateRankModel::ReqPage(
      page, pageSize,
      [self, page](const QnFriendRebateRankModel::Page& entries) {
        QnFriendRebateRankView* view = self.Get();
        if (!view) return;
        QnFriendRebateRankModel::HideLoading();
        view->count = static_cast<std::int32_t>(entries.size());
        // Looked up when the reply arrives, because the model's record may have changed since the
        // request was sent.
        QnFriendRebateRankModel::Page* list = inviteInfo();
        if (entries.empty() || !list) {
          platform::Log::Error("QnFriendRebateRankView: page " + std::to_string(page) + " is empty");
          return;
        }
        // The old size is the position of the first new entry, so it must be read before the
        // insert. With 20 entries held, drawing starts at position 20, whose row is Rank21.
        const std::size_t first = list->size();
        list->insert(list->end(), entries.begin(), entries.end());
        view->DrawFrom(first);
      },
      [self] {
        // The model has logged it; the page number stays skipped.
        if (self) QnFriendRebateRankModel::HideLoading();
      });
}

// Adds rows without clearing older ones, so `first` must be the first position not yet drawn or
// rows would appear twice.
void QnFriendRebateRankView::DrawFrom(std::size_t first) {
  const QnFriendRebateRankModel::Page* list = inviteInfo();
  platform::GameObject* templ = item.Get();
  platform::Transform* parent = itemParent.Get();
  if (!list || !templ || !parent) {
    // The warning is kept for the case where entries exist but cannot be drawn.
    if (list && !list->empty())
      platform::Log::Warning("QnFriendRebateRankView: no row template or container");
    return;
  }
  for (std::size_t g = first; g < list->size(); ++g) {
    platform::GameObject* row = platform::Instantiate(*templ, parent);
    if (!row) continue;
    row->transform().SetLocalScale(platform::Vector3::one());
    row->SetName(std::string(kRowPrefix) + std::to_string(g + 1));
    row->SetActive(true);
    FillRow(row->transform(), g, (*list)[g]);
  }
}

// `place` counts from 0: positions 0 to 2 switch on a badge, and position 3 shows the number 4.
// Nothing is switched off here, so the template has to keep its badges and number inactive for a
// row to show just one of them.
void QnFriendRebateRankView::FillRow(platform::Transform& row, std::size_t place,
                                     const InvitedTotalAds& entry) {
  if (place < std::size(kBadgeChildren)) {
    if (platform::Transform* badge = row.Find(kBadgeChildren[place])) badge->gameObject().SetActive(true);
  } else if (platform::Transform* number = row.Find(kPlaceChild)) {
    number->gameObject().SetActive(true);
    if (platform::Text* text = number->gameObject().GetComponent<platform::Text>())
      text->SetText(std::to_string(place + 1));
  }
  if (platform::Text* name = ChildText(row, kNameChild)) name->SetText(entry.userId);
  if (platform::Text* num = ChildText(row, kCountChild)) num->SetText(std::to_string(entry.num));
}

void QnFriendRebateRankView::CloseView() {
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

}  // namespace reward
