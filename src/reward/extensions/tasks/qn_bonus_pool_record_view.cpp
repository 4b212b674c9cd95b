/*
 * Fills the withdrawal record page from the history its model holds. Start takes a copy, so the
 * page no longer depends on the model's shared data, and RefreshView rebuilds the rows from that
 * copy. LookOf turns each transfer status into a text and a colour.
 */
#include "reward/extensions/tasks/qn_bonus_pool_record_view.h"

#include <string>
#include <utility>

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/double_extensions.h"
#include "reward/core/sdk_config.h"
#include "reward/core/string_to_color.h"
#include "reward/extensions/tasks/qn_bonus_pool_record_model.h"

namespace reward {

namespace {

// Null when the child or its Text is missing; the caller then skips that one field and still shows
// the row.
platform::Text* ChildText(platform::Transform& row, std::string_view child) {
  platform::Transform* found = row.Find(child);
  return found ? found->gameObject().GetComponent<platform::Text>() : nullptr;
}

}  // namespace

void QnBonusPoolRecordView::Bind(platform::Binding<QnBonusPoolRecordView>& b) {
  b.Field("close", &QnBonusPoolRecordView::close)
      .Field("RecordItem", &QnBonusPoolRecordView::RecordItem)
      .Field("RecordItemContent", &QnBonusPoolRecordView::RecordItemContent);
}
BG_REGISTER_COMPONENT(QnBonusPoolRecordView);

// Statuses 0, 1 and 5 share the review look, 2 is paid, and 3 and 4 are refused. Any other number
// falls back to the default text in white. The text is looked up on each call.
QnBonusPoolRecordView::StatusLook QnBonusPoolRecordView::LookOf(std::int32_t transferStatus) {
  auto look = [](std::string_view key, std::string_view color) {
    return StatusLook{frame::LanguageManager::Ins().GetTextByKey(key), std::string(color)};
  };
  switch (transferStatus) {
    case 0:
    case 1:
    case 5:
      return look(kStatusAKey, kColorA);
    case 2:
      return look(kStatusBKey, kColorB);
    case 3:
    case 4:
      return look(kStatusCKey, kColorC);
    default:
      return StatusLook{std::string(LoginConfig::kCommonDefault), std::string(kWhite)};
  }
}

void QnBonusPoolRecordView::Start() {
  // Without a record the copy stays default-built.
  if (const QnInvitationAdWithdrawRecord* record = QnBonusPoolRecordModel::Instance().Record())
    _withdrawRecord = *record;
  platform::WireClick(close, *this, &QnBonusPoolRecordView::CloseView);
  RefreshView();
}

void QnBonusPoolRecordView::RefreshView() {
  platform::Transform* content = RecordItemContent.Get();
  platform::GameObject* item = RecordItem.Get();
  if (!content || !item) {
    platform::Log::Warning("QnBonusPoolRecordView: no row template or container");
    return;
  }
  // Runs from the last child down so that removals do not shift the indexes still to visit: with
  // four children it destroys 3, 2 and 1 and keeps the template at 0.
  for (int i = content->childCount() - 1; i >= 1; --i) platform::Destroy(&content->GetChild(i)->gameObject());
  for (const QnInvitationAdWithdrawRecord_beanList& entry : _withdrawRecord.beanList) {
    platform::GameObject* row = platform::Instantiate(*item, content);
    if (!row) continue;
    platform::Transform& t = row->transform();
    if (platform::Text* time = ChildText(t, kTimeChild)) time->SetText(entry.ctime);
    // The amount arrives as text, so it is parsed before formatting; the row reads plus sign,
    // symbol, number.
    if (platform::Text* amount = ChildText(t, kAmountChild))
      amount->SetText(
          std::string(kAmountPrefix) + _withdrawRecord.symbol +
          DoubleExtensions::ToCurrencyString(DoubleExtensions::ParseToDouble(entry.amount), true));
    // A copy takes over the template's active state, so it is switched on explicitly.
    row->SetActive(true);
    if (platform::Text* status = ChildText(t, kStatusChild)) {
      StatusLook look = LookOf(entry.transferStatus);
      // Only the text is moved out; look.color is still read on the next line.
      status->SetText(std::move(look.text));
      status->color = String2Color(look.color);
    }
  }
}

}  // namespace reward
