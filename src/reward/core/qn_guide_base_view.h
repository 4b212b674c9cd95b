#pragma once
// Base of the guide overlays: lifts parts of the explained screen above the guide's cover (an own
// canvas one order up, and a raycaster for controls) and lowers them again.
#include <functional>

#include "platform/core/scene.h"
#include "platform/tween/tween.h"
#include "reward/core/qn_common_view.h"

namespace platform {
class Button;
}  // namespace platform

namespace reward {

class QnGuideBaseView : public QnCommonView {
 public:
  // The hands' pulse: scale to 0.75 over 0.8 s and back, without end.
  static constexpr float kHandScale = 0.75f;
  static constexpr float kHandPulseSeconds = 0.8f;
  static platform::Tweener<platform::Vector3> PulseHand(platform::Transform& hand);

  // The object's canvas (added when missing) with its own sorting at canvasLayer + 1.
  static void AddCanvasComponent(platform::GameObject* go, int canvasLayer);
  static void AddRaycaster(platform::GameObject* go);
  // Disables and destroys the object's raycaster and canvas.
  static void RemoveCanvasComponent(platform::GameObject* go);
  template <class T>
  static T* AddMissingComponent(platform::GameObject& go) {
    T* c = go.GetComponent<T>();
    return c ? c : go.AddComponent<T>();
  }

  // The sorting order the view manager gave this guide.
  int GuideOrder() const;
  // Shows the object and draws it addLayer + 1 orders above the guide (it takes no clicks).
  void ShowObject(platform::GameObject* go, int addLayer);
  // Lifts the button above the guide for one click: its own action runs, then onClick, then it is
  // lowered and gets its own click event back. The wrapper holds handles only, so it is harmless
  // when the guide is gone by then (onClick is skipped) or the button is.
  void ShowButton(platform::Button* btn, std::function<void()> onClick);
};

}  // namespace reward
