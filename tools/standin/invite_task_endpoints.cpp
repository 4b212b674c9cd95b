/*
 * Serves the invite task's record with one page of friends, and counts the awards a device has
 * taken. The shared record is never changed: taken awards are stored per device and worked into a
 * copy when the record is asked for.
 */
#include "standin/invite_task_endpoints.h"

#include <cstdint>
#include <optional>
#include <string>

#include "reward/extensions/tasks/task_constants.h"

namespace standin {

namespace {

nlohmann::json& Invites(State& state) {
  nlohmann::json& invites = state["invite_task"];
  if (!invites.is_object()) invites = nlohmann::json::object();
  if (!invites["record"].is_object()) invites["record"] = nlohmann::json::object();
  if (!invites["friends"].is_array()) invites["friends"] = nlohmann::json::array();
  if (!invites["users"].is_object()) invites["users"] = nlohmann::json::object();
  return invites;
}

// Gives nullopt for a missing key, a value that is not a whole number, such as 2.0 or "2", and
// anything below 1.
std::optional<std::int64_t> PositiveMember(const nlohmann::json& inner, std::string_view key) {
  auto it = inner.find(std::string(key));
  if (it == inner.end() || !it->is_number_integer()) return std::nullopt;
  const std::int64_t value = it->get<std::int64_t>();
  if (value < 1) return std::nullopt;
  return value;
}

Reply Page(const Request& request, State& state) {
  const std::optional<nlohmann::json> body = request.Json();
  const std::string data(kDataKey);
  if (!body || !body->is_object() || !body->contains(data) || !(*body)[data].is_object())
    return Reply::Error(1, "body needs data.pageNum and data.pageSize");
  const auto page = PositiveMember((*body)[data], reward::tasks::kPageNumKey);
  const auto size = PositiveMember((*body)[data], reward::tasks::kPageSizeKey);
  if (!page || !size) return Reply::Error(1, "body needs data.pageNum and data.pageSize");
  nlohmann::json& invites = Invites(state);
  nlohmann::json record = invites["record"];
  const nlohmann::json& user = invites["users"][DeviceOf(request)];
  const int taken = user.is_object() ? user.value("taked", 0) : 0;
  // With taked 2 and canTakeNum 3 in the record, a device that has taken one award sees 3 and 2.
  // The sum of both stays the same.
  record["taked"] = record.value("taked", 0) + taken;
  record["canTakeNum"] = record.value("canTakeNum", 0) - taken;
  nlohmann::json friends = nlohmann::json::array();
  const nlohmann::json& all = invites["friends"];
  // Pages count from 1, so page 2 of size 10 starts at index 10. A start past the end leaves the
  // list empty.
  const std::int64_t from = (*page - 1) * *size;
  for (std::int64_t i = from; i < from + *size && i < static_cast<std::int64_t>(all.size()); ++i)
    friends.push_back(all[static_cast<std::size_t>(i)]);
  record["friendInviteds"] = std::move(friends);
  return Reply::Ok(std::move(record));
}

}  // namespace

// Stores only the device's own count; the next info request applies it to both numbers of the
// record. A device not seen before starts at 0 and ends at 1.
void MarkInviteAwardTaken(State& state, const std::string& device) {
  nlohmann::json& user = Invites(state)["users"][device];
  if (!user.is_object()) user = nlohmann::json::object();
  user["taked"] = user.value("taked", 0) + 1;
}

void InstallInviteTaskEndpoints(Backend& backend) {
  backend.On("POST", Service::Main, reward::tasks::kInviteTaskPath, Page);
}

}  // namespace standin
