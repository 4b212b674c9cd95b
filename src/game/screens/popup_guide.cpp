/*
 * Keeps bubble taps off from Awake until OK is pressed; OK deactivates the object, which opens the
 * slot through OnDisable, then gives taps back and destroys the object after a delay.
 */
#include "game/screens/popup_guide.h"

#include "game/ports.h"
#include "game/screens/flow_screens.h"
#include "platform/data/template.h"
#include "platform/ui/selectable.h"

namespace game {

void PopupGuide::Awake() {
  flow::SetCanTap(false);
  if (platform::Button* b = OK.Get()) b->onClick.AddListener([this] { OnOK(); }, this);
}

void PopupGuide::OnOK() {
  // Deactivate ahead of Destroy: OnDisable returns before OpenSlot once a destroy is pending.
  gameObject().SetActive(false);
  flow::SetCanTap(true);
  platform::Destroy(&gameObject(), kRemoveDelay);
}

void PopupGuide::OnDisable() {
  // Not when the scene itself goes away.
  if (gameObject().IsPendingDestroy()) return;
  ports::OpenSlot();
}

void PopupGuide::Bind(platform::Binding<PopupGuide>& b) {
  b.Field("OK", &PopupGuide::OK);
}
BG_REGISTER_COMPONENT(PopupGuide);

}  // namespace game
