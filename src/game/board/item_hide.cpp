/*
 * Sets a deadline on each enable, so enabling again restarts the countdown, and deactivates the
 * object in the first update past it.
 */
#include "game/board/item_hide.h"

#include "platform/core/engine.h"
#include "platform/data/template.h"

namespace game {

void ItemHide::OnEnable() {
  hideAt = platform::Time::time() + time;
}

void ItemHide::Update() {
  if (platform::Time::time() > hideAt) gameObject().SetActive(false);
}

void ItemHide::Bind(platform::Binding<ItemHide>& b) {
  b.Field("time", &ItemHide::time);
}
BG_REGISTER_COMPONENT(ItemHide);

}  // namespace game
