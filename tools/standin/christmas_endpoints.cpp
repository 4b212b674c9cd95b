#include "standin/christmas_endpoints.h"

#include <optional>
#include <string>

#include "reward/extensions/tasks/task_constants.h"

namespace standin {

namespace {

nlohmann::json& Christmas(State& state) {
  nlohmann::json& tree = state["christmas"];
  if (!tree.is_object()) tree = nlohmann::json::object();
  if (!tree["config"].is_object()) tree["config"] = nlohmann::json::object();
  return tree;
}

std::optional<nlohmann::json> Scripted(nlohmann::json& tree) {
  nlohmann::json& replies = tree["replies"];
  if (!replies.is_array() || replies.empty()) return std::nullopt;
  nlohmann::json reply = replies.front();
  replies.erase(replies.begin());
  return reply;
}

}  // namespace

bool IsChristmasConfigRequest(const Request& request) {
  const std::optional<nlohmann::json> body = request.Json();
  const std::optional<nlohmann::json> tree = ParseJson(reward::tasks::kChristmasConfigBody);
  return body && tree && *body == *tree;
}

Reply ChristmasConfig(const Request&, State& state) {
  nlohmann::json& tree = Christmas(state);
  if (auto reply = Scripted(tree)) return Reply::Json(200, *reply);
  const std::string key(reward::tasks::kChristmasConfigKey);
  const nlohmann::json nested{{key, tree["config"]}};
  return Reply::Ok(nlohmann::json{{key, nested.dump()}});
}

}  // namespace standin
