#include "standin/config_endpoints.h"

namespace standin {

namespace {
nlohmann::json MemberOr(const State& state, const char* key) {
  auto it = state.find(key);
  return it != state.end() && it->is_object() ? *it : nlohmann::json::object();
}
}  // namespace

void InstallConfigEndpoints(Backend& backend) {
  backend.On("POST", Service::Main, "/sdk/enter/config",
             [](const Request&, State& state) { return Reply::Ok(MemberOr(state, "enter_config")); });
  backend.On("POST", Service::Main, "/client/config", [](const Request&, State& state) {
    return Reply::Ok(nlohmann::json{{"config", MemberOr(state, "client_config").dump()}});
  });
}

}  // namespace standin
