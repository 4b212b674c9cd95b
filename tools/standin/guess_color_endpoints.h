#pragma once
// Guess-the-colour on the main server, kept in the member "guess_color" of the state:
//   {"freeTimes": int, "prizes": [{type, addCoin, addBonus, withdrawAmount, weight}...],
//    "fixedType": prize type or null, "configReplies": [reply...], "rewardReplies": [reply...],
//    "users": {deviceId: {"playTimes": int, "rewardHistory": [card...]}}}
// The scripted replies are answered first, one per request.
//   GET  /main/guessColor/config -> {freeTimes, playTimes, rewardHistory} of the header's device.
//   POST /main/guessColor/reward with {"data": {"index": 1..4}} -> one play: a prize drawn by
//        weight ("fixedType" picks one); a win reveals the picked card, type 0 another one. Type 1
//        pays addCoin onto the rebate's balance of the device, 2 pays withdrawAmount in cash, 3
//        addCoin custom coins. Another index is code 2. The answer: {addBonus, addCoin, bonus,
//        coin, rate, result, rewardType, wheelId, withdrawAmount}.
#include "standin/backend.h"

namespace standin {

void InstallGuessColorEndpoints(Backend& backend);

}  // namespace standin
