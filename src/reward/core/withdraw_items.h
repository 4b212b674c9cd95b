#pragma once
// One exchange item of a mall page (the field names are the JSON keys).
#include <cstdint>

#include "platform/data/json.h"

namespace reward {

struct WithdrawItems {
  // The item's price in money.
  double amount = 0;
  // 3 marks a new-user item.
  std::int32_t resetType = 0;
  BG_RECORD(WithdrawItems, amount, resetType)
};

}  // namespace reward
