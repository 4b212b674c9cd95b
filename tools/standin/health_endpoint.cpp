/*
 * Reports the server as up, with each entry of kServices by name and prefix; the presence check
 * keeps a health request from adding "standin" to the state.
 */
#include "standin/health_endpoint.h"

namespace standin {

void InstallHealthEndpoint(Backend& backend) {
  backend.On("GET", "/health", [](const Request&, State& state) {
    nlohmann::json services = nlohmann::json::array();
    for (Service s : kServices) services.push_back({{"name", ServiceName(s)}, {"prefix", Prefix(s)}});
    nlohmann::json data = {{"status", "up"}, {"services", services}};
    if (state.contains("standin")) data["info"] = state["standin"];
    return Reply::Ok(data);
  });
}

}  // namespace standin
