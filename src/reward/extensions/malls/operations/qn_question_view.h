#pragma once
// The question screen: six canned questions; the first five open the answer screen, the sixth
// writes to the support address at once.
#include <cstdint>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
}  // namespace platform

namespace reward {

class QnQuestionView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnQuestionView>& b);

  static constexpr std::int32_t kMailQuestion = 5;

  platform::Ref<platform::Button> close;
  platform::Ref<platform::Button> q0;
  platform::Ref<platform::Button> q1;
  platform::Ref<platform::Button> q2;
  platform::Ref<platform::Button> q3;
  platform::Ref<platform::Button> q4;
  platform::Ref<platform::Button> q5;
  bool _showingEmail = false;

  void Start() override;
  void OpenAnswer(std::int32_t index);
  void ResetShow();
};

}  // namespace reward
