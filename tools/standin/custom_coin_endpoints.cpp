#include "standin/custom_coin_endpoints.h"

namespace standin {

namespace {
nlohmann::json& Coins(State& state) {
  nlohmann::json& coins = state["custom_coin"];
  if (!coins.is_object()) coins = nlohmann::json::object();
  for (const char* key : {"totalCoin", "showRate", "addCoin"}) {
    if (!coins[key].is_number()) coins[key] = 0;
  }
  return coins;
}
}  // namespace

void InstallCustomCoinEndpoints(Backend& backend) {
  backend.On("POST", Service::Main, "/custom/coin/total", [](const Request&, State& state) {
    const nlohmann::json& coins = Coins(state);
    return Reply::Ok({{"totalCoin", coins["totalCoin"]}, {"showRate", coins["showRate"]}});
  });
  backend.On("POST", Service::Main, "/custom/coin/add", [](const Request&, State& state) {
    nlohmann::json& coins = Coins(state);
    coins["totalCoin"] = coins["totalCoin"].get<double>() + coins["addCoin"].get<double>();
    return Reply::Ok({{"addCoin", coins["addCoin"]}, {"totalCoin", coins["totalCoin"]}});
  });
}

}  // namespace standin
