#pragma once
// A feature guide's hold on the screen it explains. The screens implement their narrow interface
// beside their component base; the guide keeps the interface and a handle to the component, so a
// destroyed screen reads as absent instead of dangling.
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward {

template <class Screen>
class QnGuideViewScreen {
 public:
  QnGuideViewScreen() = default;
  // Absent unless the screen is a live component.
  explicit QnGuideViewScreen(Screen* screen)
      : screen_(screen), component_(dynamic_cast<platform::Component*>(screen)) {}

  Screen* Get() const { return component_ ? screen_ : nullptr; }
  platform::Component* Component() const { return component_.Get(); }

  // The sorting order of the canvas found upwards from the screen; 0 without one.
  int CanvasOrder() const {
    platform::Component* c = component_.Get();
    auto* canvas = c ? c->gameObject().GetComponentInParent<platform::Canvas>() : nullptr;
    return canvas ? canvas->sortingOrder : 0;
  }

 private:
  Screen* screen_ = nullptr;
  platform::Ref<platform::Component> component_;
};

// Opens the guide `G` of `type` one sorting order above `screen`'s canvas and hands it the screen
// through `held`; nothing when the guide is done, or the screen is not a live component or has no
// canvas order.
template <class G, class Screen>
G* OpenGuideOver(Screen* screen, SceneCommonType type, QnGuideViewScreen<Screen> G::*held, bool done) {
  QnGuideViewScreen<Screen> hold(screen);
  const int order = hold.CanvasOrder();
  if (!hold.Get() || done || order == 0) return nullptr;
  platform::GameObject* view = SDKUIManager::Instance().ShowView(type, {}, order + 1);
  G* guide = view ? view->template GetComponent<G>() : nullptr;
  if (guide) guide->*held = hold;
  return guide;
}

}  // namespace reward
