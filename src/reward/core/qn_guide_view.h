#pragma once
// The plain guide: a pulsing hand over one lifted button, closing when the button is used.
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "reward/core/qn_guide_base_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
}  // namespace platform

namespace reward {

class QnGuideView : public QnGuideBaseView {
 public:
  static void Bind(platform::Binding<QnGuideView>& b);

  platform::Ref<platform::Transform> target;
  platform::Ref<platform::Transform> hand;

  // Opens the guide at the given order; its component, or null when it did not open.
  static QnGuideView* ShowView(int sortingOrder);

  void ShowButton(platform::Button* btn);

 private:
  platform::Task ShowHand(platform::Vector3 position, int layer);
};

}  // namespace reward
