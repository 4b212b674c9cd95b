#include "standin/ingame_endpoints.h"

#include <algorithm>
#include <optional>
#include <string>

namespace standin {

namespace {

nlohmann::json& Account(State& state) {
  nlohmann::json& a = state["account"];
  if (!a.is_object()) a = nlohmann::json::object();
  if (!a["countries"].is_array()) a["countries"] = nlohmann::json::array();
  if (!a["users"].is_object()) a["users"] = nlohmann::json::object();
  return a;
}

}  // namespace

void InstallIngameEndpoints(Backend& backend) {
  backend.On("GET", Service::Account, "/user/country", [](const Request& request, State& state) {
    nlohmann::json& a = Account(state);
    const std::optional<std::string> user = request.Param("userId");
    if (!user || user->empty()) return Reply::Error(2, "no user");
    const std::string country = request.Param("countryCode").value_or("");
    const nlohmann::json& countries = a["countries"];
    if (std::find(countries.begin(), countries.end(), country) == countries.end())
      return Reply::Error(1, "country not supported");
    a["users"][*user]["countryCode"] = country;
    return Reply::Ok({{"countryCode", country}});
  });
}

}  // namespace standin
