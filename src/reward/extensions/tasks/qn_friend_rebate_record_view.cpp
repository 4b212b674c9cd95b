/*
 * Draws the coin history as rows cloned from a template and appends a page when the scroll control
 * reports its bottom. Start copies the records the model holds, wires the close button and the
 * scroll callback, and has RefreshView build the rows. Later pages go straight from the reply to
 * AddFriendItem and are not added to _FriendRebateRecord, so RefreshView redraws the first page
 * alone.
 */
#include "reward/extensions/tasks/qn_friend_rebate_record_view.h"

#include <string>

#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "reward/core/double_extensions.h"
#include "reward/core/qn_scroll_rect_control.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/qn_friend_rebate_record_model.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

// Gives null both for a missing child and for one without a Text, so a template may lack a column
// and the row still shows the others.
platform::Text* ChildText(platform::Transform& row, std::string_view child) {
  platform::Transform* found = row.Find(child);
  return found ? found->gameObject().GetComponent<platform::Text>() : nullptr;
}

}  // namespace

void QnFriendRebateRecordView::Bind(platform::Binding<QnFriendRebateRecordView>& b) {
  b.Field("close", &QnFriendRebateRecordView::close)
      .Field("RecordItem", &QnFriendRebateRecordView::RecordItem)
      .Field("RecordItemContent", &QnFriendRebateRecordView::RecordItemContent)
      .Field("ScrollRectControl", &QnFriendRebateRecordView::ScrollRectControl);
}
BG_REGISTER_COMPONENT(QnFriendRebateRecordView);

std::string_view QnFriendRebateRecordView::KindText(const FriendRebateRecord& info) {
  return info.operate == tasks::kAdCoinType ? kAdKindText : kOtherKindText;
}

void QnFriendRebateRecordView::Start() {
  // With no stored records the copy stays empty and the screen opens without rows.
  if (const FriendRebateRecords* records = QnFriendRebateRecordModel::Instance().Record())
    _FriendRebateRecord = *records;
  platform::WireClick(close, *this, &QnFriendRebateRecordView::CloseView);
  SDKExtendsReport::Report(SDKExtendsReportEvent::friend_rebate_record_show);
  if (QnScrollRectControl* control = ScrollRectControl.Get()) {
    // The control keeps this callback, so it holds a Ref and tests it instead of relying on `this`
    // still being there.
    control->OnBottom = [self = platform::Ref<QnFriendRebateRecordView>(this)] {
      if (QnFriendRebateRecordView* view = self.Get()) view->SetNextPage();
    };
  }
  RefreshView();
}

void QnFriendRebateRecordView::RefreshView() {
  platform::Transform* content = RecordItemContent.Get();
  if (!content) {
    platform::Log::Warning("QnFriendRebateRecordView: no row container");
    return;
  }
  // Runs from the end so that a removal cannot shift the indexes still to come, and stops at 1 to
  // spare the template: of 4 children, 3, 2 and 1 go. With 0 or 1 children nothing is destroyed.
  for (int i = content->childCount() - 1; i >= 1; --i) platform::Destroy(&content->GetChild(i)->gameObject());
  for (const FriendRebateRecord& entry : _FriendRebateRecord.coinRecordList) AddFriendItem(entry);
}

void QnFriendRebateRecordView::AddFriendItem(const FriendRebateRecord& info) {
  platform::GameObject* item = RecordItem.Get();
  platform::Transform* content = RecordItemContent.Get();
  if (!item || !content) return;
  platform::GameObject* row = platform::Instantiate(*item, content);
  if (!row) return;
  platform::Transform& t = row->transform();
  if (platform::Text* time = ChildText(t, kTimeChild)) time->SetText(info.ctime);
  if (platform::Text* amount = ChildText(t, kAmountChild))
    amount->SetText(std::string(kAmountPrefix) + DoubleExtensions::ToCurrencyString(info.changeCoin, true));
  if (platform::Text* kind = ChildText(t, kKindChild)) kind->SetText(std::string(KindText(info)));
  // Activated last, with the texts already set; a clone of an inactive template would otherwise
  // stay hidden.
  row->SetActive(true);
}

void QnFriendRebateRecordView::SetNextPage() {
  if (!_hasNextPage) {
    platform::Log::Info("QnFriendRebateRecordView: no further page");
    return;
  }
  // The page number moves on only after a reply with entries. A failed request changes neither
  // paging field, so the next drag asks for the same page again.
  QnFriendRebateRecordModel::Instance().ReqPage(
      _friendsPage, [self = platform::Ref<QnFriendRebateRecordView>(this)](const FriendRebateRecords& page) {
        QnFriendRebateRecordView* view = self.Get();
        if (!view) return;
        if (page.coinRecordList.empty()) {
          view->_hasNextPage = false;
          return;
        }
        // 10 entries leave paging open; 9 close it, though those 9 are still added below.
        view->_hasNextPage = page.coinRecordList.size() > kFullPageAbove;
        ++view->_friendsPage;
        for (const FriendRebateRecord& entry : page.coinRecordList) view->AddFriendItem(entry);
      });
}

}  // namespace reward
