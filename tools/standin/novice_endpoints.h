#pragma once
// The new-user envelope on the main server, kept in the member "novice" of the state:
//   {"offer": envelope or null, "replies": [reply...], "coinReplies": [reply...], "balance": number}
// A reply is {"code": int, "msg": text, "data": any}; the scripted replies are answered first, one
// per request, then the offer (code -1 "no envelope" while it is null).
//   POST /main/newUser/envelope  -> the next scripted reply, else the offer
//   POST /main/newUser/coin      -> the next scripted coin reply, else credits the offer's cash onto
//                                   "balance": {"addCoin": text, "coin": text}
#include "standin/backend.h"

namespace standin {

void InstallNoviceEndpoints(Backend& backend);

}  // namespace standin
