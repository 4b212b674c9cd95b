/*
 * Hands the pointer events of one object on to a chosen target. Each handler calls PassEvent,
 * which raycasts with the event's data and runs the matching handler on the target if it is among
 * the hits.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/event_system.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace frame {

// Passes each pointer event to `target` itself when it lies under the pointer; its parents are
// not asked.
class EventPermeate : public platform::Component,
                      public platform::IPointerClickHandler,
                      public platform::IPointerDownHandler,
                      public platform::IPointerEnterHandler,
                      public platform::IPointerExitHandler,
                      public platform::IPointerUpHandler {
 public:
  static void Bind(platform::Binding<EventPermeate>& b);

  // While this is empty or its object is gone, events are dropped.
  platform::Ref<platform::GameObject> target;

  void OnPointerClick(platform::PointerEventData& d) override;
  void OnPointerDown(platform::PointerEventData& d) override;
  void OnPointerEnter(platform::PointerEventData& d) override;
  void OnPointerExit(platform::PointerEventData& d) override;
  void OnPointerUp(platform::PointerEventData& d) override;

  // H is deduced from the handler passed in, so one body serves all five events.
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
  // Collects all hits, not just the first, so the target is found even when other objects are hit
  // before it.
  system->RaycastAll(data, hits);
  for (const auto& hit : hits) {
    if (hit.gameObject.Get() == goal) {
      platform::ExecuteEvents::Execute<H>(goal, data, function);
      // Stops at the first match, so the target gets the event once even if it is hit more than
      // once.
      return;
    }
  }
}

}  // namespace frame
