#include "standin/novice_endpoints.h"

#include <string>

#include "reward/extensions/tasks/novice_task_paths.h"

namespace standin {

void InstallNoviceEndpoints(Backend& backend) {
  backend.On("POST", std::string(Prefix(Service::Main)) + std::string(reward::novice::kEnvelopePath),
             [](const Request&, State& state) {
               nlohmann::json& novice = state["novice"];
               if (!novice.is_object()) novice = nlohmann::json::object();
               nlohmann::json& replies = novice["replies"];
               if (replies.is_array() && !replies.empty()) {
                 nlohmann::json reply = replies.front();
                 replies.erase(replies.begin());
                 return Reply::Json(200, reply);
               }
               const nlohmann::json& offer = novice["offer"];
               if (!offer.is_object()) return Reply::Error(-1, "no envelope");
               return Reply::Ok(offer);
             });
  backend.On("POST", std::string(Prefix(Service::Main)) + std::string(reward::novice::kCoinPath),
             [](const Request&, State& state) {
               nlohmann::json& novice = state["novice"];
               if (!novice.is_object()) novice = nlohmann::json::object();
               nlohmann::json& replies = novice["coinReplies"];
               if (replies.is_array() && !replies.empty()) {
                 nlohmann::json reply = replies.front();
                 replies.erase(replies.begin());
                 return Reply::Json(200, reply);
               }
               const nlohmann::json& offer = novice["offer"];
               if (!offer.is_object() || !offer.value("cash", nlohmann::json()).is_number())
                 return Reply::Error(-1, "no envelope");
               const double added = offer["cash"].get<double>();
               const double balance = novice.value("balance", 0.0) + added;
               novice["balance"] = balance;
               // Amounts travel as texts, as the live server sends them.
               return Reply::Ok({{std::string(reward::novice::kAddedKey), nlohmann::json(added).dump()},
                                 {std::string(reward::novice::kBalanceKey), nlohmann::json(balance).dump()}});
             });
}

}  // namespace standin
