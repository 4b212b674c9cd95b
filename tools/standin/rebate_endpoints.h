#pragma once
// The main server's ad rebate, kept in the member "rebate" of the state:
//   {"signSecret": text, "stampWindowSeconds": int, "addCoin": number, "addBonus": number,
//    "users": {deviceId: {"coins": number, "bonus": number, "count": int}}}
// POST /main/ad/rebate with {"data": {"gameCode": text}}, or GET /main/ad/rebate: credits one rebate
// to the header's device and answers {"addCoin", "coins"}, plus {"addBonus", "bonus"} when
// "addBonus" is above 0. The advertisement header (X-Ad-Header) must carry a timestamp within the
// window of the server's clock and the signature made with the secret; otherwise code 1. A body
// with the new lucky wheel's game code is a spin (new_wheel_endpoints.h).
#include "standin/backend.h"

namespace standin {

void InstallRebateEndpoints(Backend& backend);

}  // namespace standin
