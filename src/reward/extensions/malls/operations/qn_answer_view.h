#pragma once
// The answer screen: one question's answer, the support address for it and a button that writes
// there.
#include <cstdint>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
}  // namespace platform

namespace reward {

class QnAnswerView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnAnswerView>& b);

  // The answer screen made last; empty once it is gone.
  static platform::Ref<QnAnswerView>& Instance();

  platform::Ref<platform::Button> close;
  platform::Ref<platform::Button> sendMall;
  platform::Ref<platform::Text> desText;
  platform::Ref<platform::Text> questionText;
  platform::Ref<platform::Text> mailText;
  std::int32_t questionIndex = 0;
  bool showingEmail = false;

  void Awake() override;
  void Start() override;
  void Init(std::int32_t index);
  void SendMall();
  void ResetShow();
};

}  // namespace reward
