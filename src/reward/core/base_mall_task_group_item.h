#pragma once
// The common item slot of the malls' tabs: the item it shows, what a click does, the clickable
// area and the selection mark. The slot kinds of the malls derive from it.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/scene.h"
#include "reward/core/withdraw_items.h"

namespace platform {
template <class T>
class Binding;
class Button;
}  // namespace platform

namespace reward {

class BaseMallTaskGroupItem : public platform::Component {
 public:
  using Action = std::function<void()>;

  static void Bind(platform::Binding<BaseMallTaskGroupItem>& b);

  WithdrawItems data;
  Action clickAction;
  platform::Ref<platform::Button> bg;
  platform::Ref<platform::GameObject> select;
  std::int32_t itemIndex = 0;

  // Keeps the action, then fills the slot from `data`.
  virtual void Init(Action _clickAction);
  virtual void InitData();
  void ButtonState(bool isMySelf);
  // An unparsable text is logged; the colour is what the parse gave.
  static platform::Color String2Color(std::string_view colorStr);

  void Awake() override;
};

}  // namespace reward
