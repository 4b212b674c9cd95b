#include "standin/withdraw_endpoints.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "standin/bonus_pool_endpoints.h"
#include "standin/daily_bonus_endpoints.h"
#include "standin/newcomer_endpoints.h"
#include "standin/old_invited_endpoints.h"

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

nlohmann::json& User(nlohmann::json& w, const std::string& device) {
  nlohmann::json& user = w["users"][device];
  if (!user.is_object()) user = w["seedUser"];
  if (!user["records"].is_array()) user["records"] = nlohmann::json::array();
  if (!user["accounts"].is_array()) user["accounts"] = nlohmann::json::array();
  if (!user["email"].is_string()) user["email"] = "";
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

// The time now in UTC as "yyyy-MM-dd HH:mm:ss".
std::string NowText() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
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
  const nlohmann::json& user = User(w, DeviceOf(request));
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

bool IsText(const nlohmann::json& object, const char* key) {
  return object.is_object() && object.contains(key) && object[key].is_string();
}

Reply WithdrawList(const Request&, State& state) {
  nlohmann::json& w = Withdraw(state);
  const nlohmann::json& list = w["withdrawList"];
  return Reply::Ok(list.is_array() ? list : nlohmann::json::array());
}

Reply Accounts(const Request& request, State& state) {
  nlohmann::json& w = Withdraw(state);
  return Reply::Ok(User(w, DeviceOf(request))["accounts"]);
}

Reply Bind(const Request& request, State& state) {
  const std::optional<nlohmann::json> body = request.Json();
  if (!body || !body->is_object() || !IsText(*body, "withdrawType") || !body->contains("exts") ||
      !IsText((*body)["exts"], "payeeAccount") || !IsText((*body)["exts"], "payeeName"))
    return Reply::Error(1, "body needs exts {payeeAccount, payeeName} and withdrawType");
  const std::string kind = (*body)["withdrawType"].get<std::string>();
  if (kind.empty() || (*body)["exts"]["payeeAccount"].get<std::string>().empty())
    return Reply::Error(1, "empty account");
  nlohmann::json& w = Withdraw(state);
  nlohmann::json& accounts = User(w, DeviceOf(request))["accounts"];
  nlohmann::json kept = nlohmann::json::array();
  for (const nlohmann::json& account : accounts)
    if (!IsText(account, "withdrawType") || account["withdrawType"].get<std::string>() != kind)
      kept.push_back(account);
  kept.push_back(
      {{"withdrawType", kind},
       {"exts",
        {{"payeeName", (*body)["exts"]["payeeName"]}, {"payeeAccount", (*body)["exts"]["payeeAccount"]}}}});
  accounts = kept;
  return Reply::Ok();
}

Reply Apply(const Request& request, State& state) {
  const std::optional<nlohmann::json> body = request.Json();
  if (!body || !body->is_object() || !body->contains("amount") || !(*body)["amount"].is_number() ||
      !IsText(*body, "type") || !body->contains("id") || !(*body)["id"].is_number_integer() ||
      !IsText(*body, "withdrawType"))
    return Reply::Error(1, "body needs amount (number), type, id (integer) and withdrawType");
  const std::optional<int> source = SourceNumber((*body)["type"].get<std::string>());
  if (!source) return Reply::Error(1, "unknown type");
  const double amount = (*body)["amount"].get<double>();
  if (!(amount >= 0)) return Reply::Error(102, "bad amount");
  nlohmann::json& w = Withdraw(state);
  nlohmann::json& user = User(w, DeviceOf(request));
  user["records"].push_back({{"amount", DecimalText(amount)},
                             {"autoCheckStatus", 0},
                             {"ctime", NowText()},
                             {"manualCheckStatus", 0},
                             {"remark", ""},
                             {"rewardType", *source},
                             {"itemId", (*body)["id"]},
                             {"transferRemark", ""},
                             {"transferStatus", 0},
                             {"transferTime", ""},
                             {"withdrawType", (*body)["withdrawType"]}});
  if ((*body)["type"] == "bonus_pool") MarkBonusPoolTaken(state, DeviceOf(request));
  if ((*body)["type"] == "daily_bonus") MarkDailyBonusTaken(state, DeviceOf(request), false);
  if ((*body)["type"] == "new_user_envelope") MarkDailyBonusTaken(state, DeviceOf(request), true);
  if ((*body)["type"] == "old_invited") ZeroOldInvited(state, DeviceOf(request));
  if ((*body)["type"] == "newcomer_task") MarkNewcomerWithdrawn(state, DeviceOf(request));
  return Reply::Ok();
}

Reply BindEmail(const Request& request, State& state) {
  const std::optional<nlohmann::json> body = request.Json();
  if (!body || !body->is_object() || body->size() != 1 || !IsText(*body, "email") ||
      (*body)["email"].get<std::string>().find('@') == std::string::npos)
    return Reply::Error(1, "body needs one e-mail member");
  nlohmann::json& w = Withdraw(state);
  User(w, DeviceOf(request))["email"] = (*body)["email"];
  return Reply::Ok();
}

}  // namespace

void InstallWithdrawEndpoints(Backend& backend) {
  backend.On("GET", Service::Main, "/withdraw/list", WithdrawList);
  backend.On("POST", Service::Main, "/withdraw/apply", Apply);
  backend.On("POST", Service::Payment, "/account/info", Accounts);
  backend.On("POST", Service::Payment, "/account/bind", Bind);
  backend.On("POST", Service::Payment, "/withdraw/records", Records);
  backend.On("POST", Service::Account, "/email/bind", BindEmail);
}

}  // namespace standin
