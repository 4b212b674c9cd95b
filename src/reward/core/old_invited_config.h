#pragma once
// The old-invited feature's configuration (the field names are the JSON keys).
#include <cstdint>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/old_invited_ad_rebates.h"

namespace reward {

struct OldInvitedConfig {
  // Cash earned and not yet cashed out, and the least that can be cashed out.
  double amount = 0;
  double minAmount = 0;
  // Users the player invited.
  std::int32_t invitedUserNum = 0;
  std::int32_t yesterdayInviteNum = 0;
  // Invitations rewarded so far.
  std::int32_t rewardInviteNum = 0;
  // The reward of one invitation.
  double singleInviteAmount = 0;
  // Advertisements a friend must watch.
  std::int32_t needAdNum = 0;
  std::vector<OldInvitedAdRebates> invitedAdRebates;
  BG_RECORD(OldInvitedConfig, amount, minAmount, invitedUserNum, yesterdayInviteNum, rewardInviteNum,
            singleInviteAmount, needAdNum, invitedAdRebates)
};

}  // namespace reward
