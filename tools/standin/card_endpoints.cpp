#include "standin/card_endpoints.h"

#include <optional>
#include <string>

namespace standin {

namespace {

std::string Device(const Request& request) {
  const std::optional<std::string> raw = request.HeaderValue("X-Ad-Header");
  if (!raw) return "-";
  const nlohmann::json header = nlohmann::json::parse(*raw, nullptr, false);
  auto it = header.is_object() ? header.find("deviceId") : header.end();
  return it != header.end() && it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>()
                                                                                  : "-";
}

Reply CardInfo(const Request& request, State& state) {
  const std::optional<nlohmann::json> body = request.Json();
  if (!body || !body->is_object()) return Reply::Error(1, "body must be a JSON object");
  const nlohmann::json& cards = state["card"]["cards"];
  const std::string device = Device(request);
  if (!cards.is_object() || !cards.contains(device) || !cards[device].is_object())
    return Reply::Error(kNoCardCode, "no card");
  return Reply::Ok(cards[device]);
}

}  // namespace

void InstallCardEndpoints(Backend& backend) {
  backend.On("POST", Service::Payment, "/card/info", CardInfo);
}

}  // namespace standin
