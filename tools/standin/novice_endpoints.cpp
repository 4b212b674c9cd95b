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
}

}  // namespace standin
