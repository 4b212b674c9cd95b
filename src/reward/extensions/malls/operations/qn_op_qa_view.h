#pragma once
// The operations centre's question tab: the question and answer screens in one tab, the answer in
// a panel inside it. Mails count against the same daily limit as the screens'.
#include <cstdint>

#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
}  // namespace platform

namespace reward {

class QnOPQAView : public platform::Component {
 public:
  static void Bind(platform::Binding<QnOPQAView>& b);

  static constexpr std::int32_t kMailQuestion = 5;

  platform::Ref<platform::Button> q0;
  platform::Ref<platform::Button> q1;
  platform::Ref<platform::Button> q2;
  platform::Ref<platform::Button> q3;
  platform::Ref<platform::Button> q4;
  platform::Ref<platform::Button> q5;
  bool _showingEmail = false;
  platform::Ref<platform::GameObject> AnswerObj;
  platform::Ref<platform::Button> sendMall;
  platform::Ref<platform::Button> close;
  platform::Ref<platform::Text> desText;
  platform::Ref<platform::Text> questionText;
  platform::Ref<platform::Text> mailText;
  std::int32_t questionIndex = 0;
  bool showingEmail = false;

  void Awake() override;
  void OpenAnswer(std::int32_t index);
  void SetAnswer(std::int32_t index);
  void SendMall();
  // Clears both guards: the tab's one delayed call serves its two mail buttons.
  void ResetShow();
  void CloseAnswer();
  void AnswerStart();
};

}  // namespace reward
