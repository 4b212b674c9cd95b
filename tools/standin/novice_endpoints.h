#pragma once
// The new-user envelope on the main server, kept in the member "novice" of the state:
//   {"offer": envelope or null, "replies": [reply...]}
// A reply is {"code": int, "msg": text, "data": any}; the scripted replies are answered first, one
// per request, then the offer (code -1 "no envelope" while it is null).
//   POST /main/newUser/envelope  -> the next scripted reply, else the offer
#include "standin/backend.h"

namespace standin {

void InstallNoviceEndpoints(Backend& backend);

}  // namespace standin
