#include "standin/config_endpoints.h"

#include "standin/christmas_endpoints.h"

namespace standin {

namespace {
nlohmann::json MemberOr(const State& state, const char* key) {
  auto it = state.find(key);
  return it != state.end() && it->is_object() ? *it : nlohmann::json::object();
}

// A picture named by a path of this host ("cdn/x.png") as this host's address.
void Address(nlohmann::json& holder, const char* key, const Request& request) {
  if (!holder.is_object() || !holder.contains(key) || !holder[key].is_string()) return;
  const std::string path = holder[key].get<std::string>();
  if (path.empty() || path.rfind("http", 0) == 0) return;
  holder[key] = "http://" + request.HeaderValue("Host").value_or("127.0.0.1") + "/" + path;
}

// Each picture path of the member's "images" list as this host's address.
void AddressList(nlohmann::json& holder, const char* member, const Request& request) {
  if (!holder.is_object() || !holder.contains(member) || !holder[member].is_object()) return;
  nlohmann::json& images = holder[member]["images"];
  if (!images.is_array()) return;
  for (std::size_t i = 0; i < images.size(); ++i) {
    nlohmann::json one{{"u", images[i]}};
    Address(one, "u", request);
    images[i] = one["u"];
  }
}
}  // namespace

void InstallConfigEndpoints(Backend& backend) {
  backend.On("POST", Service::Main, "/sdk/enter/config", [](const Request& request, State& state) {
    nlohmann::json config = MemberOr(state, "enter_config");
    if (config.contains("popUpAdVOList") && config["popUpAdVOList"].is_array()) {
      for (nlohmann::json& row : config["popUpAdVOList"]) Address(row, "image", request);
    }
    return Reply::Ok(config);
  });
  backend.On("POST", Service::Main, "/client/config", [](const Request& request, State& state) {
    if (IsChristmasConfigRequest(request)) return ChristmasConfig(request, state);
    nlohmann::json config = MemberOr(state, "client_config");
    if (config.contains("WeMedia")) Address(config["WeMedia"], "ShowURL", request);
    AddressList(config, "Mirrovel", request);
    if (config.contains("OKSpin") && config["OKSpin"].is_object()) {
      for (const char* placement : {"home", "offerwall"}) {
        AddressList(config["OKSpin"], placement, request);
        if (config["OKSpin"].contains(placement)) Address(config["OKSpin"][placement], "image", request);
      }
    }
    return Reply::Ok(nlohmann::json{{"config", config.dump()}});
  });
}

}  // namespace standin
