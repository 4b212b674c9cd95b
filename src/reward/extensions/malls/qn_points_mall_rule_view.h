#pragma once
// The points mall's rule page: the rules are its layout; it only reports and closes.
#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
}  // namespace platform

namespace reward {

class QnPointsMallRuleView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnPointsMallRuleView>& b);

  platform::Ref<platform::Button> close;

  void Start() override;
};

}  // namespace reward
