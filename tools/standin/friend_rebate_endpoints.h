#pragma once
// The main server's friend rebate, kept in the member "friend_rebate" of the state:
//   {"record": {adCoin, inviteCoin, adCoinTake, inviteCoinTake, invitedUserNum, needAdNum,
//               timeLeft, yesterdayInviteNum},
//    "friends": [{userId, num, coin}...], "rank": [{userId, num}...],
//    "history": [{userId, changeCoin, ctime, operate}...], "users": {deviceId: {"claimed": [coinType...]}},
//    "replies": [reply...]}
// The user is the advertisement header's deviceId ("-" without one). Scripted replies are answered
// first, one per request, by any of the four paths.
//   GET  /main/friendRebate/info?pageNum&pageSize -> the record with that page of "friends" as
//                                                    invitedAdRebates
//   POST /main/friendRebate/claim {"data": {"coinType"}} -> {addCoin, coin}: the pot's coins, once
//        per pot and device (code 1 after), added to the rebate's balance (rebate_endpoints.h)
//   GET  /main/friendRebate/rank?pageNum&pageSize   -> that page of "rank" as a list
//   GET  /main/friendRebate/record?pageNum&pageSize -> {"coinRecordList": that page of "history"}
// Pages count from 1; a page past the end is empty.
#include "standin/backend.h"

namespace standin {

void InstallFriendRebateEndpoints(Backend& backend);

}  // namespace standin
