#pragma once
// What the mall guides read of the points-mall screen. The screen component implements it beside
// its own base and sets the fields.
#include <vector>

#include "platform/core/object.h"
#include "reward/core/base_mall_task_group_item.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace reward {

class QnPointsMallScreen {
 public:
  virtual ~QnPointsMallScreen() = default;

  // The item slots of the current tab, in display order.
  std::vector<platform::Ref<BaseMallTaskGroupItem>> GroupItemList;
  // The cash balance; the guide raises its parent object.
  platform::Ref<platform::Text> cash;
  platform::Ref<platform::Button> convertBtn;
  platform::Ref<platform::Button> noviceWithdrawBtn;
};

}  // namespace reward
