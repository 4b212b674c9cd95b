#include "standin/achievement_endpoints.h"

#include <cstdint>
#include <string>

#include "standin/settlement_endpoints.h"

namespace standin {

namespace {

nlohmann::json& Achievement(State& state) {
  nlohmann::json& a = state["achievement"];
  if (!a.is_object()) a = nlohmann::json::object();
  if (!a["scores"].is_array()) a["scores"] = nlohmann::json::array();
  if (!a["sysCode"].is_string()) a["sysCode"] = "";
  if (!a["stepAmount"].is_number()) a["stepAmount"] = 0;
  if (!a["users"].is_object()) a["users"] = nlohmann::json::object();
  return a;
}

nlohmann::json& User(nlohmann::json& a, const std::string& device) {
  nlohmann::json& user = a["users"][device];
  if (!user.is_object()) user = {{"balance", 0}, {"steps", 0}, {"claimed", false}};
  return user;
}

nlohmann::json UserCoin(const nlohmann::json& a, const nlohmann::json& user, const std::string& device) {
  return {{"sysCode", a["sysCode"]}, {"deviceId", device}, {"coin", user["balance"]}};
}

nlohmann::json Record(const nlohmann::json& a, const nlohmann::json& user, const std::string& device) {
  return {{"award",
           {{"sysCode", a["sysCode"]},
            {"amount", a["stepAmount"]},
            {"doubles", user["claimed"].get<bool>() ? 1 : 0}}},
          {"userCoin", UserCoin(a, user, device)},
          {"ads", {{"currentLevel", user["steps"]}}},
          {"config", {{"scores", a["scores"]}}}};
}

}  // namespace

void InstallAchievementEndpoints(Backend& backend) {
  backend.On("POST", Service::Main, "/achievement/state", [](const Request& request, State& state) {
    nlohmann::json& a = Achievement(state);
    const std::string device = DeviceOf(request);
    return Reply::Ok(Record(a, User(a, device), device));
  });
  backend.On("POST", Service::Main, "/achievement/claim", [](const Request& request, State& state) {
    nlohmann::json& a = Achievement(state);
    const std::string device = DeviceOf(request);
    nlohmann::json& user = User(a, device);
    user["balance"] = user["balance"].get<double>() + a["stepAmount"].get<double>();
    user["steps"] = user["steps"].get<std::int64_t>() + 1;
    user["claimed"] = true;
    RecordPaidAward(state, device, "Achievement", a["sysCode"].get<std::string>(),
                    a["stepAmount"].get<double>(),
                    (nlohmann::json::json_pointer("/achievement/users") / device / "balance").to_string());
    return Reply::Ok(Record(a, user, device));
  });
  backend.On("POST", Service::Main, "/achievement/double", [](const Request& request, State& state) {
    nlohmann::json& a = Achievement(state);
    const std::string device = DeviceOf(request);
    nlohmann::json& user = User(a, device);
    if (!user["claimed"].get<bool>()) return Reply::Error(1, "nothing to double");
    user["balance"] = user["balance"].get<double>() + a["stepAmount"].get<double>();
    user["claimed"] = false;
    return Reply::Ok({{"award", {{"sysCode", a["sysCode"]}, {"amount", a["stepAmount"]}, {"doubles", 0}}},
                      {"userCoin", UserCoin(a, user, device)}});
  });
}

}  // namespace standin
