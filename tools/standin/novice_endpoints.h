#pragma once
// The new-user envelope on the main server, kept in the member "novice" of the state:
//   {"offers": {"cash": envelope, "coin": envelope}, "serve": "cash" or "coin",
//    "offer": envelope or null, "replies": [reply...], "coinReplies": [reply...],
//    "users": {deviceId: {"coinTaken": bool}}}
// The offer served is "offer" when the member is there (null: none), else offers[serve]. A reply is
// {"code": int, "msg": text, "data": any}; the scripted replies are answered first, one per request.
//   POST /main/newUser/envelope  -> the next scripted reply, else the offer (code -1 "no envelope"
//                                   while there is none)
//   POST /main/newUser/coin      -> the next scripted coin reply, else credits the coin envelope
//                                   (the served offer when it is a coin offer, rewardType other
//                                   than 1, else offers.coin) once per device onto the balance the
//                                   ad rebate keeps (rebate_endpoints.h): {"addCoin": text,
//                                   "coin": text}; a device credited before gets code 1.
#include "standin/backend.h"

namespace standin {

void InstallNoviceEndpoints(Backend& backend);

}  // namespace standin
