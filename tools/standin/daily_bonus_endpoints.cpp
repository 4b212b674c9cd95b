#include "standin/daily_bonus_endpoints.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "reward/extensions/tasks/task_constants.h"

namespace standin {

namespace {

nlohmann::json& Bonus(State& state) {
  nlohmann::json& bonus = state["daily_bonus"];
  if (!bonus.is_object()) bonus = nlohmann::json::object();
  if (!bonus["record"].is_object()) bonus["record"] = nlohmann::json::object();
  if (!bonus["users"].is_object()) bonus["users"] = nlohmann::json::object();
  return bonus;
}

Reply Info(const Request& request, State& state) {
  nlohmann::json& bonus = Bonus(state);
  nlohmann::json& replies = bonus["replies"];
  if (replies.is_array() && !replies.empty()) {
    nlohmann::json reply = replies.front();
    replies.erase(replies.begin());
    return Reply::Json(200, reply);
  }
  nlohmann::json data = bonus["record"];
  const nlohmann::json& user = bonus["users"][DeviceOf(request)];
  for (const char* flag : {"isTakeEnvelope", "isTakeBonus"}) {
    if (user.is_object() && user.contains(flag)) data[flag] = user[flag];
  }
  if (!data.contains("curTime") || !data["curTime"].is_number_integer() ||
      data["curTime"].get<std::int64_t>() <= 0)
    data["curTime"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
  return Reply::Ok(std::move(data));
}

}  // namespace

void MarkDailyBonusTaken(State& state, const std::string& device, bool envelope) {
  Bonus(state)["users"][device][envelope ? "isTakeEnvelope" : "isTakeBonus"] = 1;
}

void InstallDailyBonusEndpoints(Backend& backend) {
  backend.On("POST", Service::Main, reward::tasks::kDailyBonusPath, Info);
}

}  // namespace standin
