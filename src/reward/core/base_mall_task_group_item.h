#pragma once
// The common item slot of the malls' tabs: the component on each slot object, holding the item
// it shows.
#include "platform/core/scene.h"
#include "reward/core/withdraw_items.h"

namespace reward {

class BaseMallTaskGroupItem : public platform::Component {
 public:
  WithdrawItems data;
};

}  // namespace reward
