#pragma once
// The main server's custom coins, kept in the member "custom_coin" of the state
// ({"totalCoin": number, "showRate": int, "addCoin": number, the amount of one credit}):
// POST /main/custom/coin/total -> {"totalCoin", "showRate"};
// POST /main/custom/coin/add   -> adds one credit: {"addCoin", "totalCoin" (the new total)}.
#include "standin/backend.h"

namespace standin {

void InstallCustomCoinEndpoints(Backend& backend);

}  // namespace standin
