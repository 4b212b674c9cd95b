#include "standin/mall_endpoints.h"

#include <chrono>
#include <ctime>
#include <string>

#include "reward/extensions/malls/mall_constants.h"

namespace standin {

namespace {

namespace mall = reward::mall;

std::string MainPath(std::string_view path) {
  return std::string(Prefix(Service::Main)) + std::string(path);
}

nlohmann::json& Mall(State& state) {
  nlohmann::json& m = state["mall"];
  if (!m.is_object()) m = nlohmann::json::object();
  if (!m["items"].is_array()) m["items"] = nlohmann::json::array();
  if (!m["users"].is_object()) m["users"] = nlohmann::json::object();
  for (const char* key : {"coin", "rate", "exchange", "signDay"}) {
    if (!m[key].is_number()) m[key] = 0;
  }
  for (const char* key : {"withdrawType", "withdrawTypeIcon"}) {
    if (!m[key].is_string()) m[key] = "";
  }
  return m;
}

std::string DeviceOf(const Request& request) {
  const std::optional<std::string> raw = request.HeaderValue("X-Ad-Header");
  if (!raw) return "-";
  const nlohmann::json header = nlohmann::json::parse(*raw, nullptr, false);
  if (!header.is_object() || !header.contains("deviceId") || !header["deviceId"].is_string()) return "-";
  const std::string device = header["deviceId"].get<std::string>();
  return device.empty() ? "-" : device;
}

std::string Today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &parts);
  return buf;
}

// The user's sign-in record of one mall.
nlohmann::json& SignOf(nlohmann::json& m, const std::string& device, const char* which) {
  nlohmann::json& user = m["users"][device];
  if (!user.is_object()) user = nlohmann::json::object();
  nlohmann::json& sign = user[which];
  if (!sign.is_object()) sign = {{"day", m["signDay"]}, {"date", ""}};
  return sign;
}

nlohmann::json Items(const nlohmann::json& m, const Request& request) {
  const std::string host = request.HeaderValue("Host").value_or("127.0.0.1");
  nlohmann::json items = m["items"];
  for (nlohmann::json& item : items) {
    if (!item.is_object() || !item.contains("image") || !item["image"].is_string()) continue;
    const std::string image = item["image"].get<std::string>();
    if (!image.empty() && image.rfind("http", 0) != 0) item["image"] = "http://" + host + "/" + image;
  }
  return items;
}

nlohmann::json Page(const nlohmann::json& m, const Request& request, double amount, double coin,
                    bool signedToday) {
  return {{"amount", amount},
          {"coin", coin},
          {"sign", signedToday},
          {"withdrawItems", Items(m, request)},
          {"withdrawType", m["withdrawType"]},
          {"withdrawTypeIcon", m["withdrawTypeIcon"]},
          {"rate", m["rate"]},
          {"exchange", m["exchange"]}};
}

Reply Sign(const Request& request, State& state, const char* which) {
  nlohmann::json& m = Mall(state);
  nlohmann::json& sign = SignOf(m, DeviceOf(request), which);
  const std::string today = Today();
  if (sign["date"] == today) return Reply::Ok({{"day", sign["day"]}, {"signResult", false}});
  sign["date"] = today;
  sign["day"] = sign["day"].get<int>() + 1;
  return Reply::Ok({{"day", sign["day"]}, {"signResult", true}});
}

}  // namespace

void InstallMallEndpoints(Backend& backend) {
  backend.On("GET", MainPath(mall::kPointsPagePath), [](const Request& request, State& state) {
    nlohmann::json& m = Mall(state);
    const double rate = m["rate"].get<double>();
    const double coin = m["coin"].get<double>();
    const bool signedToday = SignOf(m, DeviceOf(request), "points")["date"] == Today();
    return Reply::Ok(Page(m, request, rate > 0 ? coin / rate : 0, coin, signedToday));
  });
  backend.On("GET", MainPath(mall::kPointsSignPath),
             [](const Request& request, State& state) { return Sign(request, state, "points"); });
  backend.On("POST", MainPath(mall::kCurrencyPagePath), [](const Request& request, State& state) {
    const std::optional<nlohmann::json> body = request.Json();
    const std::string coinKey(mall::kCoinKey);
    const std::string levelKey(mall::kLevelKey);
    if (!body || !body->is_object() || body->size() != 2 || !body->contains(coinKey) ||
        !body->contains(levelKey) || !(*body)[coinKey].is_number() ||
        !(*body)[levelKey].is_number_integer()) {
      return Reply::Error(1, "the body is not {coin, level}");
    }
    nlohmann::json& m = Mall(state);
    const double coin = (*body)[coinKey].get<double>();
    const bool signedToday = SignOf(m, DeviceOf(request), "currency")["date"] == Today();
    return Reply::Ok(Page(m, request, coin * m["exchange"].get<double>(), coin, signedToday));
  });
  backend.On("GET", MainPath(mall::kCurrencySignPath),
             [](const Request& request, State& state) { return Sign(request, state, "currency"); });
}

}  // namespace standin
