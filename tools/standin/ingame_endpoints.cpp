/*
 * Moves a user of the account server to another country. The state's list decides which codes are
 * accepted, and the choice is stored under the user id, not the device.
 */
#include "standin/ingame_endpoints.h"

#include <algorithm>
#include <cctype>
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
    // Checked before the country, so a request that lacks both gets code 2.
    if (!user || user->empty()) return Reply::Error(2, "no user");
    // Codes are taken in either case and kept as the list spells them.
    std::string country = request.Param("countryCode").value_or("");
    // Turns "us" into "US". The unsigned char parameter matters, because toupper is undefined for
    // negative values.
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    const nlohmann::json& countries = a["countries"];
    // The comparison is exact and a missing code is the empty text, so that is refused unless
    // listed.
    if (std::find(countries.begin(), countries.end(), country) == countries.end())
      return Reply::Error(1, "country not supported");
    a["users"][*user]["countryCode"] = country;
    return Reply::Ok({{"countryCode", country}});
  });
}

}  // namespace standin
