/*
 * Declares a page whose language keys are fixed in the class, so it needs no record from a model.
 */
#pragma once
// The returning invitee's rule page: two paragraphs.
#include <array>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
}  // namespace platform

namespace reward {

class QnOldInvitedRuleView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnOldInvitedRuleView>& b);

  // The order matters: Start puts the first key's text into des0 and the second's into des1.
  static constexpr std::array<std::string_view, 2> kRuleKeys = {"old_invited_rule_0", "old_invited_rule_1"};

  platform::Ref<platform::Text> des0;
  platform::Ref<platform::Text> des1;
  platform::Ref<platform::Button> close;

  void Start() override;
  void OnClose();
};

}  // namespace reward
