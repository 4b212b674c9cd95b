#pragma once
// The friend rebate's replies (the field names are the JSON keys): the state with one page of
// invited friends, and a pot's claim.
#include <cstdint>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/invited_ad_rebates.h"

namespace reward {

struct FriendRebate {
  double adCoin = 0;
  bool adCoinTake = false;
  double inviteCoin = 0;
  bool inviteCoinTake = false;
  std::vector<InvitedAdRebates> invitedAdRebates;
  std::int32_t invitedUserNum = 0;
  std::int32_t needAdNum = 0;
  // Seconds the screen counts down before it fetches the state again.
  std::int32_t timeLeft = 0;
  std::int32_t yesterdayInviteNum = 0;
  BG_RECORD(FriendRebate, adCoin, adCoinTake, inviteCoin, inviteCoinTake, invitedAdRebates, invitedUserNum,
            needAdNum, timeLeft, yesterdayInviteNum)
};

struct FriendClaim {
  // Coins this claim credited, and the balance after it.
  double addCoin = 0;
  double coin = 0;
  BG_RECORD(FriendClaim, addCoin, coin)
};

}  // namespace reward
