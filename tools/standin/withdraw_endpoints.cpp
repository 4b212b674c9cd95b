#include "standin/withdraw_endpoints.h"

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

namespace {

constexpr std::array<std::string_view, 11> kSources{
    "invitation",  "daily_task",  "new_user_envelope", "ad_rebate", "bonus_pool",     "newcomer_task",
    "daily_bonus", "old_invited", "new_lucky_wheel",   "coin_wall", "custom_withdraw"};

nlohmann::json& Withdraw(State& state) {
  nlohmann::json& w = state["withdraw"];
  if (!w.is_object()) w = nlohmann::json::object();
  if (!w["currency"].is_string()) w["currency"] = "";
  if (!w["symbol"].is_string()) w["symbol"] = "";
  if (!w["seedUser"].is_object()) w["seedUser"] = nlohmann::json::object();
  if (!w["users"].is_object()) w["users"] = nlohmann::json::object();
  return w;
}

std::string Device(const Request& request) {
  const std::optional<std::string> raw = request.HeaderValue("X-Ad-Header");
  if (!raw) return "-";
  const nlohmann::json header = nlohmann::json::parse(*raw, nullptr, false);
  auto it = header.is_object() ? header.find("deviceId") : header.end();
  return it != header.end() && it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>()
                                                                                  : "-";
}

nlohmann::json& User(nlohmann::json& w, const std::string& device) {
  nlohmann::json& user = w["users"][device];
  if (!user.is_object()) user = w["seedUser"];
  if (!user["records"].is_array()) user["records"] = nlohmann::json::array();
  return user;
}

std::optional<int> SourceNumber(std::string_view name) {
  for (std::size_t i = 0; i < kSources.size(); ++i)
    if (kSources[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

// The number a line's decimal amount text stands for; 0 when it is none.
double AmountOf(const nlohmann::json& line) {
  auto it = line.find("amount");
  if (it == line.end()) return 0;
  if (it->is_number()) return it->get<double>();
  if (!it->is_string()) return 0;
  try {
    return std::stod(it->get<std::string>());
  } catch (...) {
    return 0;
  }
}

std::string DecimalText(double value) {
  std::ostringstream out;
  out.precision(2);
  out << std::fixed << value;
  return out.str();
}

Reply Records(const Request& request, State& state) {
  const std::optional<nlohmann::json> body = request.Json();
  if (!body || !body->is_object() || !body->contains("data") || !(*body)["data"].is_object())
    return Reply::Error(1, "body needs a data object");
  const nlohmann::json& data = (*body)["data"];
  if (!data.contains("source") || !data["source"].is_string())
    return Reply::Error(1, "data needs a source text");
  std::vector<int> sources;
  std::string list = data["source"].get<std::string>();
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = list.find(',', start);
    const std::string name =
        list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::optional<int> number = SourceNumber(name);
    if (!number) return Reply::Error(1, "unknown source " + name);
    sources.push_back(*number);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  nlohmann::json& w = Withdraw(state);
  const nlohmann::json& user = User(w, Device(request));
  nlohmann::json lines = nlohmann::json::array();
  double total = 0;
  for (const nlohmann::json& line : user["records"]) {
    const int type = line.value("rewardType", -1);
    for (int s : sources) {
      if (s == type) {
        lines.push_back(line);
        total += AmountOf(line);
        break;
      }
    }
  }
  return Reply::Ok({{"amountTotal", DecimalText(total)},
                    {"beanList", lines},
                    {"currency", w["currency"]},
                    {"symbol", w["symbol"]}});
}

}  // namespace

void InstallWithdrawEndpoints(Backend& backend) {
  backend.On("POST", Service::Payment, "/withdraw/records", Records);
}

}  // namespace standin
