#pragma once
// The main server's bonus pool, kept in the member "bonus_pool" of the state:
//   {"record": {todayBonus, yesterdayBonus, minAmount, maxAmminAmountount, rate, isLocalZone, take,
//               curTime}, "users": {deviceId: {"take": int}}, "replies": [reply...]}
// The user is the advertisement header's deviceId ("-" without one). The scripted replies are
// answered first, one per request.
//   GET /main/bonusPool/info  -> the record, with "coin" the balance the ad rebate keeps for the
//                                device, "take" the device's, and "curTime" the record's when it is
//                                set (a test's clock), else the stand-in's clock in Unix seconds.
// A bonus_pool withdrawal (withdraw_endpoints.h) marks the device's pool taken.
#include <string>

#include "standin/backend.h"

namespace standin {

void InstallBonusPoolEndpoints(Backend& backend);
// Sets the device's "take" to 1.
void MarkBonusPoolTaken(State& state, const std::string& device);

}  // namespace standin
