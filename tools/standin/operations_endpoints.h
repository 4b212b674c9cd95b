#pragma once
// The operations centre's redeem codes on the main server, kept in the member "operations" of the
// state:
//   {"codes": {code: {"addCoin", "addBonus", "type"}}, "refusals": {code: {"code", "msg"}},
//    "used": {deviceId: [codes redeemed]}}
// The user is the advertisement header's deviceId ("-" without one).
//   POST /main/operational/redeem  framed {redeemCode: text} -> {addCoin, addBonus, type, result 1}
//                                  once per user for a seeded code; result 0 (nothing credited)
//                                  for an unknown or already used code; a code of "refusals"
//                                  answers that envelope code and message; code 1 for a body
//                                  that is not framed as the client frames it
#include "standin/backend.h"

namespace standin {

void InstallOperationsEndpoints(Backend& backend);

}  // namespace standin
