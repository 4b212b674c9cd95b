#pragma once
// The main server's returning-invitee reward, kept in the member "old_invited" of the state:
//   {"record": {amount, minAmount, invitedUserNum, yesterdayInviteNum, rewardInviteNum,
//               singleInviteAmount, needAdNum, invitedAdRebates: [{userId, num, amount}...]},
//    "users": {deviceId: {"amount": number, "rewardInviteNum": int}}, "replies": [reply...]}
// The user is the advertisement header's deviceId ("-" without one). Scripted replies are answered
// first, one per request.
//   GET /main/oldInvited/info -> the record, with the device's amount and rewardInviteNum when set
// An old_invited withdrawal (withdraw_endpoints.h) zeroes the device's amount and rewardInviteNum.
#include <string>

#include "standin/backend.h"

namespace standin {

void InstallOldInvitedEndpoints(Backend& backend);
void ZeroOldInvited(State& state, const std::string& device);

}  // namespace standin
