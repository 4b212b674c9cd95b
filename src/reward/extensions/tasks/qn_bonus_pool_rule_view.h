#pragma once
// The bonus pool's rule page: the rules with the currency symbol and the minimum filled in.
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

class QnBonusPoolRuleView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnBonusPoolRuleView>& b);

  static constexpr std::string_view kRuleKey = "bonus_pool_rule_2";

  platform::Ref<platform::Button> close;
  platform::Ref<platform::Text> bonusPoolRule2;

  void Start() override;
  void OnClose();
};

}  // namespace reward
