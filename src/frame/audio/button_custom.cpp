/*
 * Adds a press animation to the toolkit's button: pressing tweens it to pressScale and releasing
 * tweens it to scale 1, each over scaleTime.
 */
#include "frame/audio/button_custom.h"

#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"

namespace frame {

void ButtonCustom::OnPointerDown(platform::PointerEventData& d) {
  // The base handler runs whether or not scaling is on, so the button keeps its normal press
  // behaviour.
  platform::Button::OnPointerDown(d);
  if (isOpenClickScale) platform::DOScale(transform(), pressScale, scaleTime);
}

void ButtonCustom::OnPointerUp(platform::PointerEventData& d) {
  platform::Button::OnPointerUp(d);
  if (isOpenClickScale) platform::DOScale(transform(), platform::Vector3{1, 1, 1}, scaleTime);
}

void ButtonCustom::Bind(platform::Binding<ButtonCustom>& b) {
  b.Field("isOpenClickScale", &ButtonCustom::isOpenClickScale)
      .Field("pressScale", &ButtonCustom::pressScale)
      .Field("scaleTime", &ButtonCustom::scaleTime);
}
BG_REGISTER_COMPONENT(ButtonCustom);

}  // namespace frame
