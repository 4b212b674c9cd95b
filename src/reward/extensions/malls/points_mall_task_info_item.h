#pragma once
// One condition row of a mall item's detail panel: the condition's title and count, and a go
// button while it is not met. A sign-in condition's button is a sign-in button until today's
// sign-in is done.
#include <functional>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/withdraw_items.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
}  // namespace platform

namespace reward {

class PointsMallTaskInfoItem : public platform::Component {
 public:
  using Action = std::function<void()>;

  static void Bind(platform::Binding<PointsMallTaskInfoItem>& b);

  // The go button's three labels.
  static constexpr std::string_view kGoLabel = "go";
  static constexpr std::string_view kSignLabel = "sign";
  static constexpr std::string_view kSignedLabel = "signed";
  // "title 2/5"
  static constexpr std::string_view kTitleSeparator = " ";
  static constexpr std::string_view kCountSeparator = "/";

  platform::Ref<platform::Text> taskInfo;
  platform::Ref<platform::Button> taskBtn;
  Action _gameLevelClick;
  Action _signClick;

  void Init(const Tasks& task, bool sign, Action action);
};

}  // namespace reward
