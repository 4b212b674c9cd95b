#pragma once
// One friend row of the old-invited screen (the field names are the JSON keys).
#include <cstdint>
#include <string>

#include "platform/data/json.h"

namespace reward {

struct OldInvitedAdRebates {
  std::string userId;
  std::int32_t num = 0;
  double amount = 0;
  BG_RECORD(OldInvitedAdRebates, userId, num, amount)
};

}  // namespace reward
