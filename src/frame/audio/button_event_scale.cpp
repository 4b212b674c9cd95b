#include "frame/audio/button_event_scale.h"

#include "frame/audio/event_listener.h"
#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"

namespace frame {

void ButtonEventScale::Awake() {
  EventListener* listener = EventListener::Get(gameObject());
  // Copies of the values as they are now, as the scene sets them before the object wakes.
  const platform::Vector3 press = pressScale, normal = normalScale;
  const float time = scaleTime;
  listener->onDown = [press, time](platform::GameObject* go) {
    if (go) platform::DOScale(go->transform(), press, time);
  };
  listener->onUp = [normal, time](platform::GameObject* go) {
    if (go) platform::DOScale(go->transform(), normal, time);
  };
}

void ButtonEventScale::Bind(platform::Binding<ButtonEventScale>& b) {
  b.Field("pressScale", &ButtonEventScale::pressScale)
      .Field("normalScale", &ButtonEventScale::normalScale)
      .Field("scaleTime", &ButtonEventScale::scaleTime);
}
BG_REGISTER_COMPONENT(ButtonEventScale);

}  // namespace frame
