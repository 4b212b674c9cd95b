#pragma once
// The main server's invite task, kept in the member "invite_task" of the state:
//   {"record": {inviteTarget, inviteCompleted, canTakeNum, taked, award}, "friends": [{userId,
//    games: [{title, currentLevel, levels}...]}...], "users": {deviceId: {"taked": int}}}
// The user is the advertisement header's deviceId ("-" without one).
//   POST /main/inviteTask/info  {"data": {"pageNum": int from 1, "pageSize": int from 1}} -> the
//     record with that page of friends in "friendInviteds" (empty past the end); the device's
//     taken awards are added to "taked" and taken from "canTakeNum". A body of another shape is
//     refused with 1.
// An invitation withdrawal (withdraw_endpoints.h) counts one award taken.
#include <string>

#include "standin/backend.h"

namespace standin {

void InstallInviteTaskEndpoints(Backend& backend);
void MarkInviteAwardTaken(State& state, const std::string& device);

}  // namespace standin
