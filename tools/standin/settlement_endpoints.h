#pragma once
// The settlement double on the main server. The paying endpoints record the last award they paid
// per device and game code in the member "settlement" of the state:
//   {"awards": {device: {gameCode: {"sysCode", "amount", "balance": JSON pointer into the state,
//                                   "doubled": bool}}}}
//   POST /main/settlement/double {"gameCode": name} pays the recorded award once more onto the
//   balance it names: {"award", "userCoin"}. A second double answers the withdrawing message
//   (code 1), a game code without a recorded award code 2.
#include <string>

#include "standin/backend.h"

namespace standin {

void InstallSettlementEndpoints(Backend& backend);

// What a paying endpoint calls after paying `amount` of `sysCode` onto the number at `balance`.
void RecordPaidAward(State& state, const std::string& device, const std::string& gameCode,
                     const std::string& sysCode, double amount, const std::string& balance);

}  // namespace standin
