#pragma once
// The pop-up announcement: the operators' text, a tick that hides this text for good once the
// screen is closed with it set, a close button, and a native advertisement while it is open.
#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
}  // namespace platform

namespace reward {

class QnAnnounceView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnAnnounceView>& b);

  platform::Ref<platform::Button> close;
  platform::Ref<platform::Button> btnHide;
  platform::Ref<platform::Text> des;
  platform::Ref<platform::Transform> tips;
  bool isHide = false;

  void Start() override;
  void OnHide();
  void OnClose();
  void CloseView() override;
};

}  // namespace reward
