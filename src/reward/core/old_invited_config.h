#pragma once
// The old-invited feature's configuration (the field names are the JSON keys).
#include <cstdint>

#include "platform/data/json.h"

namespace reward {

struct OldInvitedConfig {
  // Users the player invited.
  std::int32_t invitedUserNum = 0;
  // The reward of one invitation.
  double singleInviteAmount = 0;
  // Advertisements a friend must watch.
  std::int32_t needAdNum = 0;
  BG_RECORD(OldInvitedConfig, invitedUserNum, singleInviteAmount, needAdNum)
};

}  // namespace reward
