#include "standin/card_endpoints.h"

#include <optional>
#include <string>

namespace standin {

namespace {

Reply CardInfo(const Request& request, State& state) {
  const std::optional<nlohmann::json> body = request.Json();
  if (!body || !body->is_object()) return Reply::Error(1, "body must be a JSON object");
  const nlohmann::json& cards = state["card"]["cards"];
  const std::string device = DeviceOf(request);
  if (!cards.is_object() || !cards.contains(device) || !cards[device].is_object())
    return Reply::Error(kNoCardCode, "no card");
  return Reply::Ok(cards[device]);
}

}  // namespace

void InstallCardEndpoints(Backend& backend) {
  backend.On("POST", Service::Payment, "/card/info", CardInfo);
}

}  // namespace standin
