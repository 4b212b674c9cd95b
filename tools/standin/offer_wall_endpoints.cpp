#include "standin/offer_wall_endpoints.h"

#include <string>

namespace standin {

void InstallOfferWallEndpoints(Backend& backend) {
  backend.On("GET", std::string(kMaterialsPath), [](const Request& request, State& state) {
    if (request.HeaderValue(kRewardHeaderName))
      return Reply::Error(kRewardHeaderRefusedCode, "reward header sent to the materials service");
    const std::optional<std::string> key = request.Param("app_key");
    if (!key || key->empty()) return Reply::Error(kMissingAppKeyCode, "app_key missing");
    auto it = state.find("okspin_materials");
    return Reply::Ok(it != state.end() && it->is_array() ? *it : nlohmann::json::array());
  });
}

}  // namespace standin
