#pragma once
// The main server's new lucky wheel, kept in the member "new_wheel" of the state:
//   {"config": {"id": int, "wheelRewards": [{id, title, rate, type, weight}...]},
//    "replies": [reply...], "resultReplies": [reply...], "fixedSlot": slot id or null,
//    "users": {deviceId: {"coins": number, "cash": number, "spins": int}}}
// The scripted replies are answered first, one per request.
//   GET /main/newWheel/config -> the configuration.
// The ad rebate (rebate_endpoints.h) hands a body with the wheel's game code here once the header
// holds: a slot is drawn by weight ("fixedSlot" picks one), and its prize credited. Type 1 and 2
// slots pay rate x 100 coins onto the rebate's balance of the device; type 3 pays rate in cash;
// type 4 pays nothing. The answer: {wheelId, addCoin, coin, bonus, addBonus, withdrawAmount}.
#include <string>

#include "standin/backend.h"

namespace standin {

void InstallNewWheelEndpoints(Backend& backend);
// The result of one spin for `device`; `coins` is the device's rebate balance, changed by a coin
// prize.
Reply SpinNewWheel(State& state, const std::string& device, double& coins);

}  // namespace standin
