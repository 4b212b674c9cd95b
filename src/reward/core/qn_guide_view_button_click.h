#pragma once
// Points the pulsing hand at one button of a screen; forced, it also covers the rest of the screen
// and lifts the button, closing when the button is used. It stores nothing: the screen decides
// each time.
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "reward/core/qn_guide_base_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
}  // namespace platform

namespace reward {

class QnGuideView_ButtonClick : public QnGuideBaseView {
 public:
  static void Bind(platform::Binding<QnGuideView_ButtonClick>& b);

  static constexpr float kHandDelaySeconds = 0.1f;

  platform::Ref<platform::Button> guideButton;
  platform::Ref<platform::GameObject> guideHand;
  platform::Ref<platform::GameObject> LockMask;
  bool isForce = false;

  // Opens one order above the canvas the button lies on, unless that canvas's order is 0.
  static QnGuideView_ButtonClick* ShowView(platform::Button* guideButton, bool isForce);

  void OnNextGuideClick();

  void Start() override;

 private:
  platform::Task PointAtButton();
};

}  // namespace reward
