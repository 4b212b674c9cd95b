#pragma once
// The main server's daily tasks, kept in the member "daily_task" of the state:
//   {"plan": {the plan as served, totalScore a number or a decimal text},
//    "users": {deviceId: {"claimed": [gameCode...], "withdrawn": [step id...]}}, "replies": [reply...]}
// The user is the advertisement header's deviceId ("-" without one). Scripted replies are answered
// first, one per plan request.
//   POST /main/dailyTask/info   -> the plan with the device's claims (taked 1, their amounts added to
//                                  totalScore, which keeps its kind) and withdrawn steps (status 2).
//   POST /main/dailyTask/claim  {"data": {"gameCode": text}} -> {} and the task claimed; a body of
//     another shape is refused with 1, an unknown kind with 2, an unfinished task with 3, a claimed
//     one with 4.
// A daily_task withdrawal (withdraw_endpoints.h) marks its step withdrawn.
#include <cstdint>
#include <string>

#include "standin/backend.h"

namespace standin {

void InstallDailyTaskEndpoints(Backend& backend);
void MarkDailyTaskWithdrawn(State& state, const std::string& device, std::int64_t stepId);

}  // namespace standin
