#pragma once
// The online shop's gift event on the main server, kept in the member "online_shop" of the state:
//   {"goods": [gift...], "endTime": epoch seconds the event ends at, "cycleDays": when above 0, the
//    event instead restarts every so many days (counted from 1970) and ends at the next restart,
//    "tasks": [task...], "users": {deviceId: user}, "replies": {path: [reply...]}}
// The tasks of a kind follow each other in seed order (a task's "next" is -1 on the last one); a
// kind the client does not know is passed through as it stands.
// A gift's "image" that is not an address is served from this host ("cdn/x.png" becomes
// "http://HOST/cdn/x.png"). A user is {"choice": gift id (absent until chosen), "progress": fraction,
// "grade": int, "taked": int, "address": {"name", "phone", "address"} (absent until saved),
// "level": the level last sent, "signDays", "signDay": the day (Unix days) of the last sign-in,
// "steps": {kind: index of its current task}, "claimed": [ids of final tasks claimed]}; the
// user is the advertisement header's deviceId ("-" without one). The scripted replies of a path
// (the request path after the prefix) are answered first, one per request.
//   GET  /main/onlineShop/goodsList    -> {goodsList}
//   POST /main/onlineShop/chooseGoods  framed {goodsId} -> stores the choice; code 1 for a body that
//                                         is not framed as the client frames it, 2 for no such gift
//   POST /main/onlineShop/info         framed {gameLevel} -> the event state: leftTime from endTime
//                                         (0 once over), goods once chosen, the tasks (the level
//                                         user's current task of each kind: the level task's
//                                         currentLevel is the level sent, the sign-in task's the
//                                         days signed in), progress, grade, signLeftTime (the rest
//                                         of the day once signed in today), taked; code 1 for a bad
//                                         body
//   POST /main/onlineShop/updateTask   framed {taskId} -> adds the task's addProgress, moves the kind
//                                         on to its next task (or marks the final one claimed) and
//                                         answers {curProgress, progressGrade (progress in
//                                         quarters, 0..4), onlineShopTask: the kind's task now};
//                                         code 4 for a task that is not current, 5 claimed, 6 not
//                                         finished
//   POST /main/onlineShop/signIn       empty body -> {signDays, signLeftTime}; code 7 once signed
//                                         in today (UTC days)
//   POST /main/onlineShop/saveAddress  framed {address, name, phone} -> stores the address; taked
//                                         becomes 1 once progress is 1 or more
//   GET  /main/onlineShop/addressInfo  -> the saved address; code 3 while none is saved
#include "standin/backend.h"

namespace standin {

void InstallOnlineShopEndpoints(Backend& backend);

}  // namespace standin
