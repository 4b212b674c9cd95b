#pragma once
// The main server's daily bonus, kept in the member "daily_bonus" of the state:
//   {"record": {the day's record without the taken flags}, "users": {deviceId: {"isTakeEnvelope":
//    int, "isTakeBonus": int}}, "replies": [reply...]}
// The user is the advertisement header's deviceId ("-" without one). The scripted replies are
// answered first, one per request.
//   POST /main/dailyBonus/info  -> the record with the device's taken flags, and "curTime" the
//                                  record's when it is set (a test's clock), else the stand-in's.
// A daily_bonus or new_user_envelope withdrawal (withdraw_endpoints.h) sets the device's flag.
#include <string>

#include "standin/backend.h"

namespace standin {

void InstallDailyBonusEndpoints(Backend& backend);
// Sets the device's "isTakeBonus" (bonus) or "isTakeEnvelope" (envelope) to 1.
void MarkDailyBonusTaken(State& state, const std::string& device, bool envelope);

}  // namespace standin
