#pragma once
// Lets a click fall through its object to the topmost other UI object under the pointer.
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class QnPassClickButton : public platform::Component, public platform::IPointerClickHandler {
 public:
  static void Bind(platform::Binding<QnPassClickButton>& b);

  void OnPointerClick(platform::PointerEventData& eventData) override;

  // Hands the event to the first hit that is neither the clicked object nor this one (a hit on
  // this object would hand the click back here without end).
  template <class H>
  void PassEvent(platform::PointerEventData& data, void (H::*fn)(platform::PointerEventData&)) {
    platform::EventSystem* events = platform::EventSystem::current();
    if (!events) return;
    std::vector<platform::RaycastResult> results;
    events->RaycastAll(data, results);
    platform::GameObject* current = data.pointerCurrentRaycast.gameObject.Get();
    for (const auto& hit : results) {
      platform::GameObject* target = hit.gameObject.Get();
      if (!target || target == current || target == &gameObject()) continue;
      platform::ExecuteEvents::Execute<H>(target, data, fn);
      return;
    }
  }
};

}  // namespace reward
