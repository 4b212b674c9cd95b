#pragma once
// The offer wall's rules page: two rule texts and a close button.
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

class QnIntegralWallRuleView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnIntegralWallRuleView>& b);

  static constexpr std::string_view kPrefix0 = "1. ";
  static constexpr std::string_view kPrefix1 = "2. ";
  static constexpr std::string_view kRuleKey0 = "integral_wall_rule_1";
  static constexpr std::string_view kRuleKey1 = "integral_wall_rule_2";

  platform::Ref<platform::Text> des0;
  platform::Ref<platform::Text> des1;
  platform::Ref<platform::Button> close;

  void Start() override;
  void OnClose();
};

}  // namespace reward
