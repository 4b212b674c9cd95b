#pragma once
// The phone lottery on the main server, kept in the member "lottery" of the state:
//   {"id", "prdId", "showLazada", the activity's configuration members ("title", "phoneTitle",
//    "phoneIcon", "lazadaTitle", "lazadaIcon", "lotteryProbabilities": [prize...]), the coupon
//    switch (its key is the client's), "replies": [reply...]}
// Pictures that are not addresses are served from this host ("cdn/x.png" becomes
// "http://HOST/cdn/x.png"). Scripted replies are answered first, one per request.
//   POST /main/<lottery path>  {data: {gameCode: the lottery's code}} -> {config: the configuration
//                              as JSON text, gameCode, id, prdId, showLazada}; code 1 for another
//                              body
#include "standin/backend.h"

namespace standin {

void InstallLotteryEndpoints(Backend& backend);

}  // namespace standin
