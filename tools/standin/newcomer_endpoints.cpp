/*
 * Serves the newcomer plan and records which tasks a device has taken. The plan in the state is
 * shared by all devices; Take stores just a task id under the device, and Plan merges those ids
 * into a copy of the plan on each request. EndNewcomerPlan and MarkNewcomerWithdrawn set flags on
 * the same device record, which the handlers read.
 */
#include "standin/newcomer_endpoints.h"

#include <optional>
#include <string>

#include "reward/extensions/tasks/task_constants.h"

namespace standin {

namespace {

constexpr const char* kOverText = "the newcomer plan is over";

nlohmann::json& Newcomer(State& state) {
  nlohmann::json& n = state["newcomer"];
  if (!n.is_object()) n = nlohmann::json::object();
  if (!n["plan"].is_object()) n["plan"] = nlohmann::json::object();
  if (!n["users"].is_object()) n["users"] = nlohmann::json::object();
  return n;
}

// Creates the record on first use, with the taken list that Taken indexes through a const
// reference.
nlohmann::json& User(nlohmann::json& n, const std::string& device) {
  nlohmann::json& user = n["users"][device];
  if (!user.is_object()) user = nlohmann::json::object();
  if (!user["taken"].is_array()) user["taken"] = nlohmann::json::array();
  return user;
}

// Both routes draw from this one queue, so a reply meant for one path goes to whichever request
// comes first.
std::optional<Reply> Scripted(nlohmann::json& n) {
  nlohmann::json& replies = n["replies"];
  if (!replies.is_array() || replies.empty()) return std::nullopt;
  nlohmann::json reply = replies.front();
  replies.erase(replies.begin());
  return Reply::Json(200, reply);
}

bool Taken(const nlohmann::json& user, const nlohmann::json& id) {
  for (const nlohmann::json& t : user["taken"])
    if (t == id) return true;
  return false;
}

Reply Plan(const Request& request, State& state) {
  nlohmann::json& n = Newcomer(state);
  if (auto reply = Scripted(n)) return *reply;
  nlohmann::json& user = User(n, DeviceOf(request));
  if (user.value("over", false)) return Reply::Error(reward::tasks::kNewcomerPlanOverCode, kOverText);
  // A copy, because the marks and the amount belong to one device; written to the state, they
  // would show for others and add up with each request.
  nlohmann::json plan = n["plan"];
  double amount = plan.value("amount", 0.0);
  if (plan["taskList"].is_array()) {
    for (nlohmann::json& task : plan["taskList"]) {
      // The invite count replaces whatever progress the plan itself gives for such a task.
      if (task.value("gameCode", "") == "invite" && n["invite"].is_number_integer())
        task["currentLevel"] = n["invite"];
      if (Taken(user, task["id"])) {
        task["taked"] = 1;
        // A plan amount of 1 with taken tasks of 0.5 and 0.3 is answered as 1.8.
        amount += task.value("amount", 0.0);
      }
    }
  }
  plan["amount"] = amount;
  if (user.contains("withdraw")) plan["withdraw"] = user["withdraw"];
  return Reply::Ok(std::move(plan));
}

Reply Take(const Request& request, State& state) {
  nlohmann::json& n = Newcomer(state);
  // Comes before the body check, so even a malformed request uses up a scripted reply.
  if (auto reply = Scripted(n)) return *reply;
  const std::string key(reward::tasks::kNewcomerTaskIdKey);
  const std::optional<nlohmann::json> body = request.Json();
  if (!body || !body->is_object() || body->size() != 1 || !body->contains(key) ||
      !(*body)[key].is_number_integer())
    return Reply::Error(1, "body needs one integer " + key);
  nlohmann::json& user = User(n, DeviceOf(request));
  if (user.value("over", false)) return Reply::Error(reward::tasks::kNewcomerPlanOverCode, kOverText);
  const nlohmann::json& id = (*body)[key];
  bool known = false;
  if (n["plan"]["taskList"].is_array())
    for (const nlohmann::json& task : n["plan"]["taskList"]) known = known || task["id"] == id;
  if (!known) return Reply::Error(2, "no such task");
  if (Taken(user, id)) return Reply::Error(3, "already taken");
  // Only the id is kept; the task's money is added when the plan is next asked for.
  user["taken"].push_back(id);
  return Reply::Ok();
}

}  // namespace

// Goes through User, so it also works for a device that has not asked for the plan yet.
void EndNewcomerPlan(State& state, const std::string& device) {
  User(Newcomer(state), device)["over"] = true;
}

void MarkNewcomerWithdrawn(State& state, const std::string& device) {
  User(Newcomer(state), device)["withdraw"] = 1;
}

void InstallNewcomerEndpoints(Backend& backend) {
  backend.On("GET", Service::Main, reward::tasks::kNewcomerPlanPath, Plan);
  backend.On("POST", Service::Main, reward::tasks::kNewcomerTakePath, Take);
}

}  // namespace standin
