#include "game/board/item_hide.h"

#include "platform/core/engine.h"

namespace game {

void ItemHide::OnEnable() {
  hideAt = platform::Time::time() + time;
}

void ItemHide::Update() {
  if (platform::Time::time() > hideAt) gameObject().SetActive(false);
}

}  // namespace game
