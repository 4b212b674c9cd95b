/*
 * Answers the page and daily sign-in requests of two malls that share one set of items and
 * settings in the state but keep separate sign-in records for a device. Pages are worked out on
 * request: BookedOf counts the device's withdrawals, Page lays those counts over a copy of the
 * items and prices them, and the route handler then deducts the total. A page view therefore
 * leaves the stored items and balances as they are, while a sign-in writes the day and date.
 */
#include "standin/mall_endpoints.h"

#include <chrono>
#include <ctime>
#include <map>
#include <string>

#include "reward/extensions/malls/mall_constants.h"

namespace standin {

namespace {

namespace mall = reward::mall;

// The withdrawal sources' numbers in the withdrawal endpoint's records.
constexpr int kAdRebateSource = 3;
constexpr int kCustomWithdrawSource = 10;

std::string MainPath(std::string_view path) {
  return std::string(Prefix(Service::Main)) + std::string(path);
}

// Replaces absent or wrongly typed members with defaults, so handlers come through here before
// indexing the mall. Page and Items read it as const, where indexing a missing key of a
// nlohmann::json object is undefined.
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

// The day is taken in UTC, so a new sign-in opens at midnight UTC whatever the machine's time
// zone.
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
  // signDay is copied when the record is created, and a page view is enough for that. A later
  // change of signDay does not reach a device that already has a record.
  if (!sign.is_object()) sign = {{"day", m["signDay"]}, {"date", ""}};
  return sign;
}

nlohmann::json Items(const nlohmann::json& m, const Request& request) {
  const std::string host = request.HeaderValue("Host").value_or("127.0.0.1");
  // Works on a copy, so the state keeps the short paths and the address follows the Host header of
  // the current request.
  nlohmann::json items = m["items"];
  for (nlohmann::json& item : items) {
    if (!item.is_object() || !item.contains("image") || !item["image"].is_string()) continue;
    const std::string image = item["image"].get<std::string>();
    if (!image.empty() && image.rfind("http", 0) != 0) item["image"] = "http://" + host + "/" + image;
  }
  return items;
}

// The mall withdrawals of one source (3 ad_rebate, 10 custom_withdraw) that the withdrawal endpoint
// booked for this device: the times each item was taken and the money spent.
struct Booked {
  std::map<int, int> times;
  double spent = 0;
};

// Fills only the times; spent stays 0 until Page has matched the counts with the items' prices. A
// device without records gives an empty result.
Booked BookedOf(State& state, const Request& request, int source) {
  Booked booked;
  const nlohmann::json& w = state["withdraw"];
  if (!w.is_object() || !w.contains("users") || !w["users"].is_object()) return booked;
  const auto user = w["users"].find(DeviceOf(request));
  if (user == w["users"].end() || !user->is_object() || !user->contains("records")) return booked;
  for (const nlohmann::json& line : (*user)["records"]) {
    if (!line.is_object() || line.value("rewardType", -1) != source || !line.contains("itemId") ||
        !line["itemId"].is_number_integer())
      continue;
    // Repeated lines add up: two lines with itemId 7 give times[7] = 2, since the map starts a new
    // key at 0.
    booked.times[line["itemId"].get<int>()] += 1;
  }
  return booked;
}

nlohmann::json Page(const nlohmann::json& m, const Request& request, double amount, double coin,
                    bool signedToday, Booked& booked) {
  nlohmann::json items = Items(m, request);
  for (nlohmann::json& item : items) {
    if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer()) continue;
    // The price comes from the item, so booked lines whose item is no longer in the list cost
    // nothing.
    const auto taken = booked.times.find(item["id"].get<int>());
    if (taken == booked.times.end()) continue;
    // Adds to the count the item was set up with: 1 there and 2 booked lines give 3. Only the copy
    // changes, or the count would grow with each page view.
    item["withdrawTimes"] = item.value("withdrawTimes", 0) + taken->second;
    booked.spent += item.value("amount", 0.0) * taken->second;
  }
  return {{"amount", amount},
          {"coin", coin},
          {"sign", signedToday},
          {"withdrawItems", items},
          {"withdrawType", m["withdrawType"]},
          {"withdrawTypeIcon", m["withdrawTypeIcon"]},
          {"rate", m["rate"]},
          {"exchange", m["exchange"]}};
}

Reply Sign(const Request& request, State& state, const char* which) {
  nlohmann::json& m = Mall(state);
  nlohmann::json& sign = SignOf(m, DeviceOf(request), which);
  // Read once, so the comparison and the stored date agree even when midnight passes in between.
  const std::string today = Today();
  // With signDay 4, a new device's first sign-in answers day 5 and true, and a repeat on the same
  // day answers 5 and false.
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
    Booked booked = BookedOf(state, request, kAdRebateSource);
    // The amount 0 is a placeholder: spent is complete only after Page returns, so coin and amount
    // are overwritten below.
    nlohmann::json page = Page(m, request, 0, coin, signedToday, booked);
    // For coin 1000, rate 100 and an item of price 2 taken twice, spent is 4, 600 coins are left
    // and the amount is 6.
    const double left = coin - booked.spent * rate;
    page["coin"] = left;
    // The rate defaults to 0 in Mall, so the division needs this guard.
    page["amount"] = rate > 0 ? left / rate : 0;
    return Reply::Ok(page);
  });
  backend.On("GET", MainPath(mall::kPointsSignPath),
             [](const Request& request, State& state) { return Sign(request, state, "points"); });
  backend.On("POST", MainPath(mall::kCurrencyPagePath), [](const Request& request, State& state) {
    const std::optional<nlohmann::json> body = request.Json();
    const std::string coinKey(mall::kCoinKey);
    const std::string levelKey(mall::kLevelKey);
    // Exactly two members are accepted, so an extra one is refused even when both keys are right.
    // The coin may be fractional, the level may not.
    if (!body || !body->is_object() || body->size() != 2 || !body->contains(coinKey) ||
        !body->contains(levelKey) || !(*body)[coinKey].is_number() ||
        !(*body)[levelKey].is_number_integer()) {
      return Reply::Error(1, "the body is not {coin, level}");
    }
    nlohmann::json& m = Mall(state);
    const double coin = (*body)[coinKey].get<double>();
    const bool signedToday = SignOf(m, DeviceOf(request), "currency")["date"] == Today();
    Booked booked = BookedOf(state, request, kCustomWithdrawSource);
    nlohmann::json page = Page(m, request, 0, coin, signedToday, booked);
    // The balance comes from the body, not the state: 50 coins at exchange 0.1 with 2 spent give
    // 3, and the page's coin stays 50.
    page["amount"] = coin * m["exchange"].get<double>() - booked.spent;
    return Reply::Ok(page);
  });
  backend.On("GET", MainPath(mall::kCurrencySignPath),
             [](const Request& request, State& state) { return Sign(request, state, "currency"); });
}

}  // namespace standin
