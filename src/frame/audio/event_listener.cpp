/*
 * Turns the pointer events of an object into calls of plain callbacks that receive that object.
 */
#include "frame/audio/event_listener.h"
#include "platform/data/template.h"

namespace frame {

EventListener* EventListener::Get(platform::GameObject& go) {
  // Looking first means that users of the same object share one listener and its callbacks.
  if (auto* listener = go.GetComponent<EventListener>()) return listener;
  return go.AddComponent<EventListener>();
}

namespace {
void Call(const EventListener::VoidDelegate& fn, platform::GameObject& go) {
  // An unset callback is an empty std::function, which would throw if called.
  if (fn) fn(&go);
}
}  // namespace

void EventListener::OnPointerClick(platform::PointerEventData&) {
  Call(onClick, gameObject());
}

void EventListener::OnPointerDown(platform::PointerEventData&) {
  Call(onDown, gameObject());
}

void EventListener::OnPointerEnter(platform::PointerEventData&) {
  Call(onEnter, gameObject());
}

void EventListener::OnPointerExit(platform::PointerEventData&) {
  Call(onExit, gameObject());
}

void EventListener::OnPointerUp(platform::PointerEventData&) {
  Call(onUp, gameObject());
}

BG_REGISTER_COMPONENT(EventListener);

}  // namespace frame
