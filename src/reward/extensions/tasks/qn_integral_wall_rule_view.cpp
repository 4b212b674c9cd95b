/*
 * Fills the two numbered rule texts from the language table when the page starts and closes the
 * page on the button. Each bound child is checked first, so a missing one is skipped.
 */
#include "reward/extensions/tasks/qn_integral_wall_rule_view.h"

#include <string>

#include "frame/locale/language_manager.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace reward {

void QnIntegralWallRuleView::Bind(platform::Binding<QnIntegralWallRuleView>& b) {
  b.Field("des0", &QnIntegralWallRuleView::des0)
      .Field("des1", &QnIntegralWallRuleView::des1)
      .Field("close", &QnIntegralWallRuleView::close)
      .Method("OnClose", &QnIntegralWallRuleView::OnClose);
}
BG_REGISTER_COMPONENT(QnIntegralWallRuleView);

void QnIntegralWallRuleView::Start() {
  const auto& languages = frame::LanguageManager::Ins();
  if (platform::Text* text = des0.Get())
    text->SetText(std::string(kPrefix0) + languages.GetTextByKey(kRuleKey0));
  if (platform::Text* text = des1.Get())
    text->SetText(std::string(kPrefix1) + languages.GetTextByKey(kRuleKey1));
  // The listener holds a Ref instead of a bare `this`, so a click after the page is destroyed does
  // nothing.
  platform::Ref<QnIntegralWallRuleView> self(this);
  if (platform::Button* b = close.Get())
    b->onClick.AddListener([self] {
      if (self) self->OnClose();
    });
}

void QnIntegralWallRuleView::OnClose() {
  // While the view is locked, the click is ignored and the page stays open.
  if (!isLockView) Destroy();
}

}  // namespace reward
