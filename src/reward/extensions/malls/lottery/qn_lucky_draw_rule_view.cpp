/*
 * Fills the rule page once, when it starts: the date range from the stored activity dates, then
 * three translated rule texts with the prize titles put in. Start does the writing and hooks up
 * the close button, while DatesText only turns the numbers it is given into a string. Nothing here
 * refreshes the page, so the phone model must hold its dates and titles by then.
 */
#include "reward/extensions/malls/lottery/qn_lucky_draw_rule_view.h"

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/template.h"
#include "platform/text/string_format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_model.h"

namespace reward {

namespace {

// Numbers get no leading zeros: 2024, 3, 1 gives 2024/3/1.
std::string DateOf(std::int32_t year, std::int32_t month, std::int32_t day) {
  const std::string separator(QnLuckyDrawRuleView::kDateSeparator);
  return std::to_string(year) + separator + std::to_string(month) + separator + std::to_string(day);
}

std::string Rule(std::string_view key) {
  return frame::LanguageManager::Ins().GetTextByKey(key);
}

void SetText(const platform::Ref<platform::Text>& target, const std::string& text) {
  if (platform::Text* t = target.Get()) t->SetText(text);
}

}  // namespace

void QnLuckyDrawRuleView::Bind(platform::Binding<QnLuckyDrawRuleView>& b) {
  b.Field("data", &QnLuckyDrawRuleView::data)
      .Field("close", &QnLuckyDrawRuleView::close)
      .Field("rule1", &QnLuckyDrawRuleView::rule1)
      .Field("rule2", &QnLuckyDrawRuleView::rule2)
      .Field("rule3", &QnLuckyDrawRuleView::rule3);
}
BG_REGISTER_COMPONENT(QnLuckyDrawRuleView);

std::string QnLuckyDrawRuleView::DatesText(std::int32_t startYear, std::int32_t startMonth,
                                           std::int32_t startDay, std::int32_t overYear,
                                           std::int32_t overMonth, std::int32_t overDay) {
  // IsValid has to pass before a DateTime is built from the numbers. The minimum date is turned
  // away too, because AddDays(-1) below has no earlier day to go to.
  if (overYear < 1 || !platform::DateTime::IsValid(overYear, overMonth, overDay) ||
      platform::DateTime(overYear, overMonth, overDay) == platform::DateTime::MinValue()) {
    platform::Log::Warning("QnLuckyDrawRuleView: no activity end date stored; the dates stay empty");
    return {};
  }
  // Date arithmetic carries over month ends: an end date of 2024/3/1 and a start of 2024/2/23 give
  // 2024/2/23-2024/2/29. The start date is printed as stored, without a check.
  const platform::DateTime last = platform::DateTime(overYear, overMonth, overDay).AddDays(-1);
  return DateOf(startYear, startMonth, startDay) + std::string(kRangeSeparator) +
         DateOf(last.Year(), last.Month(), last.Day());
}

void QnLuckyDrawRuleView::Start() {
  using M = QnLuckyDrawPhoneModel;
  SetText(data, DatesText(M::ActivityStartYear(), M::ActivityStartMonth(), M::ActivityStartDay(),
                          M::ActivityOverYear(), M::ActivityOverMonth(), M::ActivityOverDay()));
  const M& model = M::Instance();
  SetText(rule1, platform::text::StringFormat(Rule(kRule1Key), model.title1));
  SetText(rule2, platform::text::StringFormat(Rule(kRule2Key), model.title2));
  SetText(rule3, platform::text::StringFormat(Rule(kRule3Key), model.title1, model.title2));
  if (platform::Button* button = close.Get()) {
    // The listener keeps a handle instead of this, so a click that arrives after the view is gone
    // does nothing.
    platform::Ref<QnLuckyDrawRuleView> self(this);
    button->onClick.AddListener([self] {
      if (self) self->CloseView();
    });
  }
}

}  // namespace reward
