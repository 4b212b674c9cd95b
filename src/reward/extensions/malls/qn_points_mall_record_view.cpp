/*
 * Fills a list with one row per withdrawal, each cloned from a template. A Variant supplies the
 * record and the look of a row, so another record page can reuse the screen. Start copies the
 * record, wires the close button and calls RefreshView, which rebuilds the rows from that copy.
 * LookOf turns an entry's method and transfer state into texts and a colour.
 */
#include "reward/extensions/malls/qn_points_mall_record_view.h"

#include <string>

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/text/html_color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/double_extensions.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/string_to_color.h"
#include "reward/extensions/malls/mall_constants.h"
#include "reward/extensions/malls/qn_points_mall_record_model.h"

namespace reward {

namespace {

std::string Text(std::string_view key) {
  return frame::LanguageManager::Ins().GetTextByKey(key);
}

// A missing child, or one without a Text component, is skipped, so a template that lacks a label
// still gives a row.
void SetChildText(platform::Transform& row, std::string_view child, std::string text) {
  platform::Transform* found = row.Find(child);
  platform::Text* label = found ? found->gameObject().GetComponent<platform::Text>() : nullptr;
  if (label) label->SetText(std::move(text));
}

}  // namespace

void QnPointsMallRecordView::Bind(platform::Binding<QnPointsMallRecordView>& b) {
  b.Field("close", &QnPointsMallRecordView::close)
      .Field("RecordItem", &QnPointsMallRecordView::RecordItem)
      .Field("RecordItemContent", &QnPointsMallRecordView::RecordItemContent);
}
BG_REGISTER_COMPONENT(QnPointsMallRecordView);

// A method that is neither gift card nor goods counts as money. For example, a gift card entry in
// state 5 gets kGiftCardStatus15Key in kColorP, while a money entry in state 5 falls back to
// kStatus0Key, the same text as state 0.
QnPointsMallRecordView::RowLook QnPointsMallRecordView::LookOf(
    const QnInvitationAdWithdrawRecord_beanList& entry) {
  enum class Kind { Money, GiftCard, Goods };
  const Kind kind = entry.withdrawType == mall::kGiftCardMethod ? Kind::GiftCard
                    : entry.withdrawType == mall::kGoodsMethod  ? Kind::Goods
                                                                : Kind::Money;
  RowLook look;
  look.kind = Text(kind == Kind::GiftCard ? kGiftCardLabelKey
                   : kind == Kind::Goods  ? kGoodsLabelKey
                                          : kMoneyLabelKey);
  auto set = [&look](std::string_view key, std::string_view color) {
    look.status = Text(key);
    look.color = std::string(color);
  };
  switch (entry.transferStatus) {
    case 0:
      set(kStatus0Key, kColorP);
      break;
    case 1:
    case 5:
      set(kind == Kind::GiftCard ? kGiftCardStatus15Key
          : kind == Kind::Goods  ? kGoodsStatus15Key
                                 : kStatus0Key,
          kColorP);
      break;
    case 2:
      set(kind == Kind::GiftCard ? kGiftCardStatus2Key
          : kind == Kind::Goods  ? kGoodsStatus2Key
                                 : kMoneyStatus2Key,
          kColorQ);
      break;
    case 3:
    case 4:
      set(kStatus34Key, kColorR);
      break;
    // An unlisted state still gives a row, with the common default text in white.
    default:
      look.status = std::string(LoginConfig::kCommonDefault);
      look.color = std::string(kWhite);
      break;
  }
  return look;
}

platform::Color QnPointsMallRecordView::String2Color(std::string_view colorStr) {
  return reward::String2Color(colorStr);
}

QnPointsMallRecordView::Variant QnPointsMallRecordView::PointsVariant() {
  Variant v;
  v.ownPageReport = true;
  // Variant holds plain function pointers, so this lambda cannot capture; it looks the model up at
  // each call.
  v.record = [] { return QnPointsMallRecordModel::Instance().Record(); };
  v.look = &LookOf;
  return v;
}

void QnPointsMallRecordView::Start() {
  if (variant_.ownPageReport) SDKExtendsReport::Report(SDKExtendsReportEvent::Points_Mall_record_page_show);
  // The record is copied, so later changes to the model's commonData do not reach the rows.
  // Without a record the default one stays in place.
  if (const QnInvitationAdWithdrawRecord* record = variant_.record ? variant_.record() : nullptr) {
    _withdrawRecord = *record;
  }
  if (platform::Button* button = close.Get()) {
    // The listener holds a reference it can test instead of a bare this, so a click after the view
    // is gone does nothing.
    platform::Ref<QnPointsMallRecordView> self(this);
    button->onClick.AddListener([self] {
      if (self) self->CloseView();
    });
  }
  RefreshView();
}

void QnPointsMallRecordView::RefreshView() {
  platform::Transform* content = RecordItemContent.Get();
  platform::GameObject* item = RecordItem.Get();
  if (!content || !item) {
    platform::Log::Warning("QnPointsMallRecordView: no row template or container");
    return;
  }
  // Counting down keeps the indices still to be visited valid if a removal shifts the children. It
  // stops at 1 to spare the header: with four children, 3, 2 and 1 are destroyed and 0 stays.
  for (int i = content->childCount() - 1; i >= 1; --i) platform::Destroy(&content->GetChild(i)->gameObject());
  for (const QnInvitationAdWithdrawRecord_beanList& entry : _withdrawRecord.beanList) {
    platform::GameObject* row = platform::Instantiate(*item, content);
    if (!row) continue;
    // Switched on explicitly, so the rows show even when the template itself is kept hidden.
    row->SetActive(true);
    platform::Transform& t = row->transform();
    SetChildText(t, kTimeChild, entry.ctime);
    // The currency symbol belongs to the whole record and the amount to the entry; the amount is
    // parsed from text before it is formatted.
    SetChildText(t, kAmountChild,
                 std::string(kAmountPrefix) + _withdrawRecord.symbol +
                     DoubleExtensions::ToCurrencyString(DoubleExtensions::ParseToDouble(entry.amount), true));
    const RowLook look = variant_.look ? variant_.look(entry) : LookOf(entry);
    SetChildText(t, kKindChild, look.kind);
    platform::Transform* statusChild = t.Find(kStatusChild);
    if (platform::Text* status =
            statusChild ? statusChild->gameObject().GetComponent<platform::Text>() : nullptr) {
      status->SetText(look.status);
      status->color = String2Color(look.color);
    }
  }
}

}  // namespace reward
