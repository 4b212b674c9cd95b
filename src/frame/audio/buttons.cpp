/*
 * Gives objects reactions to pointer events: a click sound, press scaling, plain callbacks and a
 * relay to another object. ButtonEventScale works through EventListener, putting its tweens into
 * the listener that Get finds or adds on the same object. EventPermeate hands each event to
 * PassEvent with the handler of the same kind, so a press arrives at the target as a press.
 */
#include "frame/audio/buttons.h"

#include "frame/audio/game_audio_manager.h"
#include "frame/game_globals.h"
#include "platform/media/audio_clip.h"
#include "platform/tween/shortcuts.h"

namespace frame {

void ButtonAudio::OnPointerClick(platform::PointerEventData&) {
  GameAudioManager::Play(GameGlobals::LoadRes<platform::AudioClip>(kClickSound));
}

void ButtonCustom::OnPointerDown(platform::PointerEventData& d) {
  platform::Button::OnPointerDown(d);
  if (isOpenClickScale) platform::DOScale(transform(), pressScale, scaleTime);
}

void ButtonCustom::OnPointerUp(platform::PointerEventData& d) {
  platform::Button::OnPointerUp(d);
  if (isOpenClickScale) platform::DOScale(transform(), platform::Vector3{1, 1, 1}, scaleTime);
}

EventListener* EventListener::Get(platform::GameObject& go) {
  // An existing listener is reused, so callbacks already set on it survive.
  if (auto* listener = go.GetComponent<EventListener>()) return listener;
  return go.AddComponent<EventListener>();
}

namespace {
void Call(const EventListener::VoidDelegate& fn, platform::GameObject& go) {
  // Calling an empty std::function throws, so events without a callback are skipped here.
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

// Takes over only onDown and onUp; the listener's click, enter and exit callbacks stay as they
// were.
void ButtonEventScale::Awake() {
  EventListener* listener = EventListener::Get(gameObject());
  // Copies of the values as they are now, as the scene sets them before the object wakes.
  const platform::Vector3 press = pressScale, normal = normalScale;
  const float time = scaleTime;
  // Captures values instead of `this`, so the callback does not depend on this component still
  // existing.
  listener->onDown = [press, time](platform::GameObject* go) {
    if (go) platform::DOScale(go->transform(), press, time);
  };
  listener->onUp = [normal, time](platform::GameObject* go) {
    if (go) platform::DOScale(go->transform(), normal, time);
  };
}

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

}  // namespace frame
