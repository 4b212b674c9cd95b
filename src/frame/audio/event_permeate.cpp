/*
 * Relays five kinds of pointer event to the target, pairing each with the ExecuteEvents handler of
 * the same kind before PassEvent checks what lies under the pointer.
 */
#include "frame/audio/event_permeate.h"
#include "platform/data/template.h"

namespace frame {

void EventPermeate::OnPointerClick(platform::PointerEventData& d) {
  PassEvent(d, platform::ExecuteEvents::pointerClickHandler);
}

void EventPermeate::OnPointerDown(platform::PointerEventData& d) {
  PassEvent(d, platform::ExecuteEvents::pointerDownHandler);
}

void EventPermeate::OnPointerEnter(platform::PointerEventData& d) {
  PassEvent(d, platform::ExecuteEvents::pointerEnterHandler);
}

void EventPermeate::OnPointerExit(platform::PointerEventData& d) {
  PassEvent(d, platform::ExecuteEvents::pointerExitHandler);
}

void EventPermeate::OnPointerUp(platform::PointerEventData& d) {
  PassEvent(d, platform::ExecuteEvents::pointerUpHandler);
}

void EventPermeate::Bind(platform::Binding<EventPermeate>& b) {
  // Lets a template set the target; while it is empty, PassEvent drops the events.
  b.Field("target", &EventPermeate::target);
}
BG_REGISTER_COMPONENT(EventPermeate);

}  // namespace frame
