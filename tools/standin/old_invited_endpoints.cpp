/*
 * Serves the reward record out of one JSON subtree of the shared state. A queued reply is used up
 * first; otherwise the common record is copied and the device's own two numbers are laid over the
 * copy. ZeroOldInvited writes those same two numbers, so the next unscripted answer for that
 * device shows 0 whatever the record holds.
 */
#include "standin/old_invited_endpoints.h"

#include <optional>
#include <string>

#include "reward/extensions/tasks/task_constants.h"

namespace standin {

namespace {

nlohmann::json& OldInvited(State& state) {
  nlohmann::json& old = state["old_invited"];
  if (!old.is_object()) old = nlohmann::json::object();
  if (!old["record"].is_object()) old["record"] = nlohmann::json::object();
  if (!old["users"].is_object()) old["users"] = nlohmann::json::object();
  return old;
}

Reply Info(const Request& request, State& state) {
  nlohmann::json& old = OldInvited(state);
  nlohmann::json& replies = old["replies"];
  if (replies.is_array() && !replies.empty()) {
    nlohmann::json reply = replies.front();
    replies.erase(replies.begin());
    return Reply::Json(200, reply);
  }
  nlohmann::json data = old["record"];
  // Indexing a device not seen before inserts null, which fails the object test, so the record's
  // own values stand.
  const nlohmann::json& user = old["users"][DeviceOf(request)];
  if (user.is_object())
    for (const char* key : {"amount", "rewardInviteNum"})
      if (user.contains(key)) data[key] = user[key];
  return Reply::Ok(std::move(data));
}

}  // namespace

void ZeroOldInvited(State& state, const std::string& device) {
  nlohmann::json& user = OldInvited(state)["users"][device];
  user["amount"] = 0;
  user["rewardInviteNum"] = 0;
}

void InstallOldInvitedEndpoints(Backend& backend) {
  backend.On("GET", Service::Main, reward::tasks::kOldInvitedPath, Info);
}

}  // namespace standin
