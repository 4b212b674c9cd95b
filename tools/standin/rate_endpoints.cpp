/*
 * Answers each request straight from the state; a record that is missing or not an object becomes
 * an empty object.
 */
#include "standin/rate_endpoints.h"

namespace standin {

void InstallRateEndpoints(Backend& backend) {
  backend.On("POST", Service::Common, "/app/rate/config", [](const Request&, State& state) {
    const nlohmann::json& record = state["rate_config"];
    return Reply::Ok(record.is_object() ? record : nlohmann::json::object());
  });
}

}  // namespace standin
