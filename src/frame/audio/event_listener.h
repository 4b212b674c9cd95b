#pragma once
#include <functional>

#include "platform/ui/event_system.h"

namespace frame {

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

}  // namespace frame
