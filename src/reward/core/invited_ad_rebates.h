#pragma once
// One friend row of the friend-rebate screen (the field names are the JSON keys).
#include <cstdint>
#include <string>

#include "platform/data/json.h"

namespace reward {

struct InvitedAdRebates {
  std::string userId;
  std::int32_t num = 0;
  double coin = 0;
  BG_RECORD(InvitedAdRebates, userId, num, coin)
};

}  // namespace reward
