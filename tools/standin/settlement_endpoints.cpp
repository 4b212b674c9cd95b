#include "standin/settlement_endpoints.h"

#include <optional>
#include <string>

#include "reward/cashout/settlement_protocol.h"

namespace standin {

namespace {

// The number the pointer names, made 0 when it is none.
nlohmann::json& Balance(State& state, const std::string& pointer) {
  nlohmann::json& at = state[nlohmann::json::json_pointer(pointer)];
  if (!at.is_number()) at = 0;
  return at;
}

}  // namespace

void RecordPaidAward(State& state, const std::string& device, const std::string& gameCode,
                     const std::string& sysCode, double amount, const std::string& balance) {
  state["settlement"]["awards"][device][gameCode] = {
      {"sysCode", sysCode}, {"amount", amount}, {"balance", balance}, {"doubled", false}};
}

void InstallSettlementEndpoints(Backend& backend) {
  backend.On(
      "POST", Service::Main, reward::settlement::kDoublePath, [](const Request& request, State& state) {
        const nlohmann::json body = request.Json().value_or(nlohmann::json());
        const auto code =
            body.is_object() ? body.find(std::string(reward::settlement::kGameCodeKey)) : body.end();
        if (code == body.end() || !code->is_string()) return Reply::Error(3, "no game code");
        nlohmann::json& awards = state["settlement"]["awards"][DeviceOf(request)];
        if (!awards.is_object() || !awards.contains(code->get<std::string>()))
          return Reply::Error(2, "no award to double");
        nlohmann::json& award = awards[code->get<std::string>()];
        if (award["doubled"].get<bool>())
          return Reply::Error(1, std::string(reward::settlement::kWithdrawnMessage));
        award["doubled"] = true;
        nlohmann::json& coin = Balance(state, award["balance"].get<std::string>());
        coin = coin.get<double>() + award["amount"].get<double>();
        return Reply::Ok(
            {{"award", {{"sysCode", award["sysCode"]}, {"amount", award["amount"]}, {"doubles", 0}}},
             {"userCoin", {{"sysCode", award["sysCode"]}, {"deviceId", DeviceOf(request)}, {"coin", coin}}}});
      });
}

}  // namespace standin
