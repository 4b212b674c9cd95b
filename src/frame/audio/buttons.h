#pragma once
// Small pointer components: the click sound, a button that shrinks while pressed, the same press
// feedback for any object, pointer events as plain callbacks, and a relay that passes the events
// its object gets to one target underneath (the guide mask lets taps in its hole through).
#include <functional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace frame {

// Plays the click clip through the game's audio pool: heard only while the game's sound is on.
class ButtonAudio : public platform::Component, public platform::IPointerClickHandler {
 public:
  static constexpr std::string_view kClickSound = "sounds/click";
  void OnPointerClick(platform::PointerEventData& d) override;
};

class ButtonCustom : public platform::Button {
 public:
  bool isOpenClickScale = false;
  platform::Vector3 pressScale{0.8f, 0.8f, 0.8f};
  float scaleTime = 0.2f;

  void OnPointerDown(platform::PointerEventData& d) override;
  void OnPointerUp(platform::PointerEventData& d) override;
};

// The five pointer events of its object as callbacks taking that object; the trigger's own
// entries are not run.
class EventListener : public platform::EventTrigger {
 public:
  using VoidDelegate = std::function<void(platform::GameObject*)>;
  VoidDelegate onClick, onDown, onEnter, onExit, onUp;

  // The object's listener, added when it has none.
  static EventListener* Get(platform::GameObject& go);

  void OnPointerClick(platform::PointerEventData& d) override;
  void OnPointerDown(platform::PointerEventData& d) override;
  void OnPointerEnter(platform::PointerEventData& d) override;
  void OnPointerExit(platform::PointerEventData& d) override;
  void OnPointerUp(platform::PointerEventData& d) override;
};

// Press feedback through the object's EventListener; a second one replaces the first's callbacks.
class ButtonEventScale : public platform::Component {
 public:
  platform::Vector3 pressScale{0.9f, 0.9f, 0.9f};
  platform::Vector3 normalScale{1, 1, 1};
  float scaleTime = 0.2f;

  void Awake() override;
};

// Passes each pointer event to `target` itself when it lies under the pointer; its parents are
// not asked.
class EventPermeate : public platform::Component,
                      public platform::IPointerClickHandler,
                      public platform::IPointerDownHandler,
                      public platform::IPointerEnterHandler,
                      public platform::IPointerExitHandler,
                      public platform::IPointerUpHandler {
 public:
  platform::Ref<platform::GameObject> target;

  void OnPointerClick(platform::PointerEventData& d) override;
  void OnPointerDown(platform::PointerEventData& d) override;
  void OnPointerEnter(platform::PointerEventData& d) override;
  void OnPointerExit(platform::PointerEventData& d) override;
  void OnPointerUp(platform::PointerEventData& d) override;

  template <class H>
  void PassEvent(platform::PointerEventData& data, void (H::*function)(platform::PointerEventData&));
};

template <class H>
void EventPermeate::PassEvent(platform::PointerEventData& data,
                              void (H::*function)(platform::PointerEventData&)) {
  platform::GameObject* goal = target.Get();
  platform::EventSystem* system = platform::EventSystem::current();
  if (!goal || !system) return;
  std::vector<platform::RaycastResult> hits;
  system->RaycastAll(data, hits);
  for (const auto& hit : hits) {
    if (hit.gameObject.Get() == goal) {
      platform::ExecuteEvents::Execute<H>(goal, data, function);
      return;
    }
  }
}

// Registers the audio and pointer components as template types under their class names, with
// their authored fields (ButtonCustom: its own three; the button fields are the UI toolkit's);
// calling it again is harmless.
void RegisterAudioComponents();

}  // namespace frame
