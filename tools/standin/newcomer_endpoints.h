#pragma once
// The main server's newcomer plan, kept in the member "newcomer" of the state:
//   {"plan": {amount, initAmount, leftTime, duration, withdraw, withdrawAmount, taskList: [...]},
//    "invite": int (the friends invited, the progress of every invite task),
//    "users": {deviceId: {"taken": [id...], "withdraw": int, "over": bool}}, "replies": [reply...]}
// The user is the advertisement header's deviceId ("-" without one). Scripted replies are answered
// first, one per request, on both paths.
//   GET  /main/newcomer/plan -> the plan with the device's taken tasks marked, their money added
//                               to amount, its withdraw flag; code 100 once the device's plan is over
//   POST /main/newcomer/take {"taskId": int} -> taken; code 1 for a body of another shape, 2 for
//                               an id not in the plan, 3 for one already taken, 100 once over
// A newcomer_task withdrawal (withdraw_endpoints.h) sets the device's withdraw flag.
#include <string>

#include "standin/backend.h"

namespace standin {

void InstallNewcomerEndpoints(Backend& backend);
// Ends the device's plan: both paths answer code 100 from then on.
void EndNewcomerPlan(State& state, const std::string& device);
void MarkNewcomerWithdrawn(State& state, const std::string& device);

}  // namespace standin
