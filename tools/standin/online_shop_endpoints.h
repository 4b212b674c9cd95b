#pragma once
// The online shop's gift event on the main server, kept in the member "online_shop" of the state:
//   {"goods": [gift...], "endTime": epoch seconds the event ends at, "signLeftTime": seconds,
//    "tasks": [task...] in slot order, "users": {deviceId: user}, "replies": {path: [reply...]}}
// A gift's "image" that is not an address is served from this host ("cdn/x.png" becomes
// "http://HOST/cdn/x.png"). A user is {"choice": gift id (absent until chosen), "progress": fraction,
// "grade": int, "taked": int, "address": {"name", "phone", "address"} (absent until saved)}; the
// user is the advertisement header's deviceId ("-" without one). The scripted replies of a path
// (the request path after the prefix) are answered first, one per request.
//   GET  /main/onlineShop/goodsList    -> {goodsList}
//   POST /main/onlineShop/chooseGoods  framed {goodsId} -> stores the choice; code 1 for a body that
//                                         is not framed as the client frames it, 2 for no such gift
//   POST /main/onlineShop/info         framed {gameLevel} -> the event state: leftTime from endTime
//                                         (0 once over), goods once chosen, the tasks (the level
//                                         task's currentLevel is the level sent), progress, grade,
//                                         signLeftTime, taked; code 1 for a bad body
//   GET  /main/onlineShop/addressInfo  -> the saved address; code 3 while none is saved
#include "standin/backend.h"

namespace standin {

void InstallOnlineShopEndpoints(Backend& backend);

}  // namespace standin
