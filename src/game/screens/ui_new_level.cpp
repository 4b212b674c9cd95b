/*
 * Fills in the level intro and holds taps from Start until the object is destroyed, which Start
 * itself schedules 1.5 s ahead.
 */
#include "game/screens/ui_new_level.h"

#include <string>

#include "game/screens/flow_screens.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"

namespace game {

void UINewLevel::ShowNewLevel(std::int32_t levelNumber, std::int32_t goal) {
  Show();
  UINewLevel* intro = I();
  // Even after Show the instance is checked; without one the texts are skipped.
  if (!intro) return;
  if (platform::Text* t = intro->level.Get()) t->SetText(std::to_string(levelNumber));
  if (platform::Text* t = intro->score.Get()) t->SetText(std::to_string(goal));
}

void UINewLevel::Start() {
  flow::SetCanTap(false);
  platform::Destroy(&gameObject(), kLifetime);
}

void UINewLevel::OnDestroy() {
  // Pairs with the false in Start, so destroying the intro early also gives taps back.
  flow::SetCanTap(true);
}

void UINewLevel::Bind(platform::Binding<UINewLevel>& b) {
  b.Field("level", &UINewLevel::level).Field("score", &UINewLevel::score);
}
BG_REGISTER_COMPONENT(UINewLevel);

}  // namespace game
