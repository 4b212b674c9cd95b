#include "standin/bonus_pool_endpoints.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "reward/extensions/tasks/task_constants.h"

namespace standin {

namespace {

nlohmann::json& Pool(State& state) {
  nlohmann::json& pool = state["bonus_pool"];
  if (!pool.is_object()) pool = nlohmann::json::object();
  if (!pool["record"].is_object()) pool["record"] = nlohmann::json::object();
  if (!pool["users"].is_object()) pool["users"] = nlohmann::json::object();
  return pool;
}

double RebateCoins(State& state, const std::string& device) {
  const nlohmann::json& rebate = state["rebate"];
  if (!rebate.is_object() || !rebate.contains("users") || !rebate["users"].contains(device)) return 0;
  const nlohmann::json& user = rebate["users"][device];
  return user.is_object() && user.contains("coins") && user["coins"].is_number() ? user["coins"].get<double>()
                                                                                 : 0.0;
}

Reply Info(const Request& request, State& state) {
  nlohmann::json& pool = Pool(state);
  nlohmann::json& replies = pool["replies"];
  if (replies.is_array() && !replies.empty()) {
    nlohmann::json reply = replies.front();
    replies.erase(replies.begin());
    return Reply::Json(200, reply);
  }
  const std::string device = DeviceOf(request);
  nlohmann::json data = pool["record"];
  data["coin"] = RebateCoins(state, device);
  const nlohmann::json& user = pool["users"][device];
  data["take"] =
      user.is_object() && user.contains("take") ? user["take"] : data.value("take", nlohmann::json(0));
  if (!data.contains("curTime") || !data["curTime"].is_number_integer() ||
      data["curTime"].get<std::int64_t>() <= 0)
    data["curTime"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
  return Reply::Ok(std::move(data));
}

}  // namespace

void MarkBonusPoolTaken(State& state, const std::string& device) {
  Pool(state)["users"][device]["take"] = 1;
}

void InstallBonusPoolEndpoints(Backend& backend) {
  backend.On("GET", Service::Main, reward::tasks::kBonusPoolPath, Info);
}

}  // namespace standin
