/*
 * Credits ad rebates to per-device accounts in the state. Credit lets CheckedDevice verify the
 * header's timestamp and signature before it touches an account, then either hands the request to
 * the wheel's spin or adds the configured amounts. Both ways end in the same coins value, so wheel
 * and rebates share one balance.
 */
#include "standin/rebate_endpoints.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text/hash.h"
#include "platform/text/url.h"
#include "reward/extensions/tasks/task_constants.h"
#include "standin/new_wheel_endpoints.h"

namespace standin {

namespace {

constexpr const char* kHeaderName = "X-Ad-Header";

nlohmann::json& Rebate(State& state) {
  nlohmann::json& rebate = state["rebate"];
  if (!rebate.is_object()) rebate = nlohmann::json::object();
  if (!rebate["signSecret"].is_string()) rebate["signSecret"] = "";
  if (!rebate["stampWindowSeconds"].is_number()) rebate["stampWindowSeconds"] = 600;
  for (const char* key : {"addCoin", "addBonus"}) {
    if (!rebate[key].is_number()) rebate[key] = 0;
  }
  if (!rebate["users"].is_object()) rebate["users"] = nlohmann::json::object();
  return rebate;
}

std::string Text(const nlohmann::json& header, const char* key) {
  auto it = header.find(key);
  return it != header.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The device id of a header whose stamp and signature hold; "" otherwise (with the reason).
std::string CheckedDevice(const Request& request, const nlohmann::json& rebate, std::string& why) {
  const std::optional<std::string> raw = request.HeaderValue(kHeaderName);
  if (!raw) {
    why = "no advertisement header";
    return {};
  }
  const nlohmann::json header = ParseJson(*raw).value_or(nlohmann::json());
  if (!header.is_object()) {
    why = "advertisement header is not an object";
    return {};
  }
  const std::string stamp = Text(header, "timestamp");
  char* end = nullptr;
  // The whole text must be a number: for "12ab" the end pointer stops at 'a' and the stamp is
  // refused. The pointer is null only for an empty stamp, which the next test catches before
  // dereferencing it.
  const long long seconds = stamp.empty() ? 0 : std::strtoll(stamp.c_str(), &end, 10);
  if (stamp.empty() || *end != '\0') {
    why = "no timestamp";
    return {};
  }
  const long long now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // The window reaches both ways: with 600, a stamp 600 seconds behind or ahead passes and 601 is
  // refused.
  if (std::llabs(now - seconds) > rebate["stampWindowSeconds"].get<long long>()) {
    why = "stale timestamp";
    return {};
  }
  const std::string device = Text(header, "deviceId");
  // The order of the fields is part of the signature, and the stamp goes in as the text received,
  // not as the parsed number.
  const std::string signedText = "deviceId=" + device + "&packageName=" + Text(header, "packageName") +
                                 "&timestamp=" + stamp + "&key=" + rebate["signSecret"].get<std::string>();
  if (Text(header, "sign") != platform::text::Md5Hex(platform::text::EscapeForSigning(signedText))) {
    why = "bad signature";
    return {};
  }
  // An empty result means failure to the caller, so a valid header without a device id needs this
  // placeholder.
  return device.empty() ? std::string("-") : device;
}

Reply Credit(const Request& request, State& state) {
  nlohmann::json& rebate = Rebate(state);
  std::string why;
  const std::string device = CheckedDevice(request, rebate, why);
  if (device.empty()) return Reply::Error(1, why);
  nlohmann::json& user = rebate["users"][device];
  // All three members are set at once, because the reads below expect each of them to hold a
  // number.
  if (!user.is_object()) user = {{"coins", 0}, {"bonus", 0}, {"count", 0}};
  const std::optional<nlohmann::json> body = request.Json();
  if (body && body->is_object() && body->contains("data") && (*body)["data"].is_object() &&
      (*body)["data"].value("gameCode", std::string()) == reward::tasks::kNewWheelGameCode) {
    // The balance goes to the spin as a local copy and is written back afterwards. The account is
    // looked up anew from the state, which the spin also received, rather than through the earlier
    // reference. The configured amounts and the count are not applied on this path.
    double coins = user["coins"].get<double>();
    Reply reply = SpinNewWheel(state, device, coins);
    Rebate(state)["users"][device]["coins"] = coins;
    return reply;
  }
  const double addCoin = rebate["addCoin"].get<double>();
  const double addBonus = rebate["addBonus"].get<double>();
  user["coins"] = user["coins"].get<double>() + addCoin;
  user["bonus"] = user["bonus"].get<double>() + addBonus;
  user["count"] = user["count"].get<std::int64_t>() + 1;
  nlohmann::json data{{"addCoin", addCoin}, {"coins", user["coins"]}};
  // std::to_string prints six decimals, so 0.5 goes out as "0.500000". The account itself keeps
  // the bonus as a number, ready for the next addition.
  if (addBonus > 0) {
    // Texts, as the live server sends them.
    data["addBonus"] = std::to_string(addBonus);
    data["bonus"] = std::to_string(user["bonus"].get<double>());
  }
  return Reply::Ok(std::move(data));
}

}  // namespace

void InstallRebateEndpoints(Backend& backend) {
  backend.On("POST", Service::Main, "/ad/rebate", Credit);
  backend.On("GET", Service::Main, "/ad/rebate", Credit);
}

}  // namespace standin
