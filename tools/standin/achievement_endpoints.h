#pragma once
// The main server's achievements, kept in the member "achievement" of the state:
//   {"scores": [int], "sysCode": text, "stepAmount": number,
//    "users": {deviceId: {"balance": number, "steps": int, "claimed": bool}}}
// The user is the advertisement header's deviceId. All POST, answering the reward record
// {"award", "userCoin", "ads" (currentLevel = steps), "config": {"scores"}}:
//   /main/achievement/state  the record as it stands;
//   /main/achievement/claim  pays "stepAmount" and counts a step; the award may be doubled once;
//   /main/achievement/double pays the claimed award again: {"award", "userCoin"}; code 1 when
//                            there is nothing to double.
#include "standin/backend.h"

namespace standin {

void InstallAchievementEndpoints(Backend& backend);

}  // namespace standin
