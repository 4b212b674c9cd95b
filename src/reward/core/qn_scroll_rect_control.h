#pragma once
// Tells its owner when a drag on a scroll view ends at the bottom (to load the next page).
#include <functional>

#include "platform/core/scene.h"
#include "platform/ui/event_system.h"

namespace platform {
template <class T>
class Binding;
class ScrollRect;
}  // namespace platform

namespace reward {

class QnScrollRectControl : public platform::Component, public platform::IEndDragHandler {
 public:
  static void Bind(platform::Binding<QnScrollRectControl>& b);

  // Below this vertical normalised position the list counts as at its bottom.
  static constexpr float kBottomPosition = 0.001f;

  platform::Ref<platform::ScrollRect> billItemScrollRect;
  std::function<void()> OnBottom;

  void Start() override;
  void OnEndDrag(platform::PointerEventData& eventData) override;
};

}  // namespace reward
