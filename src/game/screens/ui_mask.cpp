/*
 * Binds the mask image to its template field and registers the component.
 */
#include "game/screens/ui_mask.h"

#include "platform/data/template.h"
#include "platform/ui/graphic.h"

namespace game {

void UIMask::Bind(platform::Binding<UIMask>& b) {
  b.Field("mask", &UIMask::mask);
}
BG_REGISTER_COMPONENT(UIMask);

}  // namespace game
