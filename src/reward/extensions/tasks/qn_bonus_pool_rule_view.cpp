/*
 * Fills the rule text once, in Start, and closes the page on a tap. The minimum comes from the
 * rule model, so it has to be set there before the page opens.
 */
#include "reward/extensions/tasks/qn_bonus_pool_rule_view.h"

#include <string>

#include "frame/locale/language_manager.h"
#include "platform/data/template.h"
#include "platform/text/string_format.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/extensions/tasks/qn_bonus_pool_rule_model.h"

namespace reward {

void QnBonusPoolRuleView::Bind(platform::Binding<QnBonusPoolRuleView>& b) {
  b.Field("close", &QnBonusPoolRuleView::close).Field("bonusPoolRule2", &QnBonusPoolRuleView::bonusPoolRule2);
}
BG_REGISTER_COMPONENT(QnBonusPoolRuleView);

void QnBonusPoolRuleView::Start() {
  platform::WireClick(close, *this, &QnBonusPoolRuleView::OnClose);
  // Without login data the symbol is left empty and the rule is still shown.
  const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
  if (platform::Text* text = bonusPoolRule2.Get())
    text->SetText(platform::text::StringFormat(frame::LanguageManager::Ins().GetTextByKey(kRuleKey), symbol,
                                               QnBonusPoolRuleModel::Instance().minAmount));
}

void QnBonusPoolRuleView::OnClose() {
  // A locked page ignores the close tap.
  if (isLockView) return;
  Destroy();
}

}  // namespace reward
