#include "reward/core/base_mall_task_group_item.h"

#include "platform/data/template.h"

namespace reward {

BG_REGISTER_COMPONENT(BaseMallTaskGroupItem);

}  // namespace reward
