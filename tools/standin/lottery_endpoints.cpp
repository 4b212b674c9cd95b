/*
 * Serves the lottery's configuration and the confirmation that a coupon was visited. The
 * configuration is put together from the state on each request, with picture paths made absolute
 * for the host the client called. Clicks and confirmations meet in a single stored day: a click
 * writes it and a confirmation compares it with the current day. Scripted replies apply to the
 * configuration request only.
 */
#include "standin/lottery_endpoints.h"

#include <chrono>
#include <ctime>
#include <string>

#include "reward/core/ad_rebate_model.h"
#include "reward/extensions/malls/lottery/lottery_constants.h"

namespace standin {

namespace {

namespace lottery = reward::lottery;

nlohmann::json& Lottery(State& state) {
  nlohmann::json& l = state["lottery"];
  if (!l.is_object()) l = nlohmann::json::object();
  if (!l["replies"].is_array()) l["replies"] = nlohmann::json::array();
  if (!l["lotteryProbabilities"].is_array()) l["lotteryProbabilities"] = nlohmann::json::array();
  return l;
}

std::string Picture(const nlohmann::json& value, const std::string& host) {
  const std::string text = value.is_string() ? value.get<std::string>() : std::string();
  if (text.empty() || text.rfind("http", 0) == 0) return text;
  return "http://" + host + "/" + text;
}

// Strict on purpose of matching one exact shape: the wrapper must be the body's only member and
// the game code the wrapper's only member, so an extra member is refused too.
bool IsLotteryBody(const Request& request) {
  const std::optional<nlohmann::json> body = request.Json();
  const std::string wrap(reward::AdRebateModel::kEnvelopeDataKey);
  const std::string code(reward::AdRebateModel::kGameCodeKey);
  if (!body || !body->is_object() || body->size() != 1 || !body->contains(wrap)) return false;
  const nlohmann::json& inner = (*body)[wrap];
  return inner.is_object() && inner.size() == 1 && inner.contains(code) && inner[code] == lottery::kGameCode;
}

// The UTC day, as the click pings and the visit confirmation compare it.
std::string Today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

}  // namespace

void InstallLotteryEndpoints(Backend& backend) {
  const std::string path = std::string(Prefix(Service::Main)) + std::string(lottery::kLotteryPath);
  backend.On("POST", path, [](const Request& request, State& state) {
    nlohmann::json& l = Lottery(state);
    // Comes before the body check, so a scripted reply answers even a malformed request.
    if (!l["replies"].empty()) {
      nlohmann::json reply = l["replies"].front();
      l["replies"].erase(l["replies"].begin());
      return Reply::Json(200, reply);
    }
    if (!IsLotteryBody(request)) return Reply::Error(1, "the body is not the lottery's game code");
    // The Host header carries the address and port the client used, so the pictures are fetched
    // from the same place.
    const std::string host = request.HeaderValue("Host").value_or("127.0.0.1");
    nlohmann::json config = nlohmann::json::object();
    for (const char* key : {"title", "phoneTitle", "lazadaTitle"}) config[key] = l.value(key, "");
    config["phoneIcon"] = Picture(l.value("phoneIcon", nlohmann::json()), host);
    config["lazadaIcon"] = Picture(l.value("lazadaIcon", nlohmann::json()), host);
    // A copy, so that the absolute addresses do not get into the state, where they would tie later
    // answers to this request's host.
    nlohmann::json prizes = l["lotteryProbabilities"];
    for (nlohmann::json& prize : prizes) {
      if (prize.is_object() && prize.contains("Icon")) prize["Icon"] = Picture(prize["Icon"], host);
    }
    config["lotteryProbabilities"] = std::move(prizes);
    const std::string switchKey(lottery::kCouponSwitchKey);
    if (l.contains(switchKey)) config[switchKey] = l[switchKey];
    // The configuration travels as JSON text inside the JSON reply, so the client has to parse it
    // a second time.
    return Reply::Ok({{"config", config.dump()},
                      {"gameCode", lottery::kGameCode},
                      {"id", l.value("id", 0)},
                      {"prdId", l.value("prdId", "0")},
                      {"showLazada", l.value("showLazada", 0)}});
  });
  // The affiliate service tells the server of a coupon click; tracking pings carry no reward
  // header, so a click of the day confirms the visit of whoever asks that day.
  backend.On("GET", std::string(Prefix(Service::Track)) + "/click/*", [](const Request&, State& state) {
    // One day is kept for all devices, and each click overwrites it.
    Lottery(state)["clickDay"] = Today();
    return Reply::Text(200, "ok");
  });
  const std::string confirm = std::string(Prefix(Service::Main)) + std::string(lottery::kVisitConfirmPath);
  backend.On("GET", confirm, [](const Request&, State& state) {
    const nlohmann::json& l = Lottery(state);
    // Before the first click the stored text is empty and matches no day, so the answer is 0. A
    // click just before midnight UTC no longer counts just after it.
    return Reply::Ok(l.value("clickDay", std::string()) == Today() ? 1 : 0);
  });
}

}  // namespace standin
