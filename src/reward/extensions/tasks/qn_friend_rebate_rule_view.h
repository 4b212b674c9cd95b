#pragma once
// The friend rebate's rule page: six paragraphs, the third quoting the advertisement count of the
// state the friend-rebate model holds.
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

class QnFriendRebateRuleView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnFriendRebateRuleView>& b);

  // des0 to des5; the third is a format of needAdNum.
  static constexpr std::array<std::string_view, 6> kRuleKeys = {
      "friend_rebate_rule_0", "friend_rebate_rule_1", "friend_rebate_rule_2",
      "friend_rebate_rule_3", "friend_rebate_rule_4", "friend_rebate_rule_5"};

  platform::Ref<platform::Text> des0;
  platform::Ref<platform::Text> des1;
  platform::Ref<platform::Text> des2;
  platform::Ref<platform::Text> des3;
  platform::Ref<platform::Text> des4;
  platform::Ref<platform::Text> des5;
  platform::Ref<platform::Button> close;

  void Start() override;
  void OnClose();
};

}  // namespace reward
