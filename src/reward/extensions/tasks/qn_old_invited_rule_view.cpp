/*
 * Fills the rule page's two texts in the current language when it starts, and destroys the page on
 * a click unless the view is locked.
 */
#include "reward/extensions/tasks/qn_old_invited_rule_view.h"

#include <string>

#include "frame/locale/language_manager.h"
#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace reward {

void QnOldInvitedRuleView::Bind(platform::Binding<QnOldInvitedRuleView>& b) {
  b.Field("des0", &QnOldInvitedRuleView::des0)
      .Field("des1", &QnOldInvitedRuleView::des1)
      .Field("close", &QnOldInvitedRuleView::close);
}
BG_REGISTER_COMPONENT(QnOldInvitedRuleView);

void QnOldInvitedRuleView::Start() {
  const frame::LanguageManager& language = frame::LanguageManager::Ins();
  // Each text is tested on its own, so a layout lacking one paragraph still gets the other.
  if (platform::Text* text = des0.Get()) text->SetText(language.GetTextByKey(kRuleKeys[0]));
  if (platform::Text* text = des1.Get()) text->SetText(language.GetTextByKey(kRuleKeys[1]));
  platform::WireClick(close, *this, &QnOldInvitedRuleView::OnClose);
}

void QnOldInvitedRuleView::OnClose() {
  // While the lock is held the click is dropped, not remembered; the player has to click again.
  if (isLockView) return;
  Destroy();
}

}  // namespace reward
