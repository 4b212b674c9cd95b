#include "standin/daily_task_endpoints.h"

#include <algorithm>
#include <optional>
#include <string>

#include "reward/extensions/tasks/task_constants.h"

namespace standin {

namespace {

nlohmann::json& Tasks(State& state) {
  nlohmann::json& tasks = state["daily_task"];
  if (!tasks.is_object()) tasks = nlohmann::json::object();
  if (!tasks["plan"].is_object()) tasks["plan"] = nlohmann::json::object();
  if (!tasks["users"].is_object()) tasks["users"] = nlohmann::json::object();
  return tasks;
}

nlohmann::json& UserOf(nlohmann::json& tasks, const std::string& device) {
  nlohmann::json& user = tasks["users"][device];
  if (!user.is_object()) user = nlohmann::json::object();
  for (const char* list : {"claimed", "withdrawn"})
    if (!user[list].is_array()) user[list] = nlohmann::json::array();
  return user;
}

bool Contains(const nlohmann::json& list, const nlohmann::json& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

double Number(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    try {
      return std::stod(value.get<std::string>());
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

std::string DecimalText(double value) {
  std::string text = std::to_string(value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

Reply Plan(const Request& request, State& state) {
  nlohmann::json& tasks = Tasks(state);
  nlohmann::json& replies = tasks["replies"];
  if (replies.is_array() && !replies.empty()) {
    nlohmann::json reply = replies.front();
    replies.erase(replies.begin());
    return Reply::Json(200, reply);
  }
  nlohmann::json plan = tasks["plan"];
  const nlohmann::json& user = UserOf(tasks, DeviceOf(request));
  double score = Number(plan.value("totalScore", nlohmann::json(0)));
  if (plan["tasks"].is_array()) {
    for (nlohmann::json& task : plan["tasks"]) {
      if (!task.is_object() || !Contains(user["claimed"], task.value("gameCode", ""))) continue;
      if (task.value("taked", 0) != 1) score += Number(task.value("amount", nlohmann::json(0)));
      task["taked"] = 1;
    }
  }
  if (plan.contains("totalScore") && plan["totalScore"].is_string()) {
    plan["totalScore"] = DecimalText(score);
  } else {
    plan["totalScore"] = score;
  }
  if (plan["withdrawAmounts"].is_array()) {
    for (nlohmann::json& step : plan["withdrawAmounts"])
      if (step.is_object() && Contains(user["withdrawn"], step.value("id", nlohmann::json(0))))
        step["status"] = 2;
  }
  return Reply::Ok(std::move(plan));
}

Reply Claim(const Request& request, State& state) {
  const std::optional<nlohmann::json> body = request.Json();
  const std::string key(reward::tasks::kGameCodeKey);
  if (!body || !body->is_object() || body->size() != 1 || !body->contains(std::string(kDataKey)) ||
      !(*body)[std::string(kDataKey)].is_object() || !(*body)[std::string(kDataKey)].contains(key) ||
      !(*body)[std::string(kDataKey)][key].is_string())
    return Reply::Error(1, "body needs data.gameCode");
  const std::string code = (*body)[std::string(kDataKey)][key].get<std::string>();
  nlohmann::json& tasks = Tasks(state);
  nlohmann::json& user = UserOf(tasks, DeviceOf(request));
  const nlohmann::json& list = tasks["plan"]["tasks"];
  if (!list.is_array()) return Reply::Error(2, "unknown task");
  for (const nlohmann::json& task : list) {
    if (!task.is_object() || task.value("gameCode", "") != code) continue;
    if (task.value("currentLevel", 0) < task.value("levels", 0)) return Reply::Error(3, "task not finished");
    if (task.value("taked", 0) == 1 || Contains(user["claimed"], code))
      return Reply::Error(4, "already claimed");
    user["claimed"].push_back(code);
    return Reply::Ok();
  }
  return Reply::Error(2, "unknown task");
}

}  // namespace

void MarkDailyTaskWithdrawn(State& state, const std::string& device, std::int64_t stepId) {
  nlohmann::json& user = UserOf(Tasks(state), device);
  if (!Contains(user["withdrawn"], stepId)) user["withdrawn"].push_back(stepId);
}

void InstallDailyTaskEndpoints(Backend& backend) {
  backend.On("POST", Service::Main, reward::tasks::kDailyTaskPath, Plan);
  backend.On("POST", Service::Main, reward::tasks::kDailyTaskClaimPath, Claim);
}

}  // namespace standin
