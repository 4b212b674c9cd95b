/*
 * Serves the friend rebate's record, claim, ranking and history from one member of the state. Each
 * handler first repairs that member, then answers from the shared queue of scripted replies if it
 * has one, and only then looks at the request. The three GET handlers cut their list with the same
 * paging helper. A claim is remembered per device and pays into the separate "rebate" member,
 * while the shared record itself is never reduced.
 */
#include "standin/friend_rebate_endpoints.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "reward/extensions/tasks/task_constants.h"

namespace standin {

namespace {

// Creates missing members and replaces those of the wrong type, so the handlers can index them
// directly. The reference points into the state, so what a handler writes through it is kept.
nlohmann::json& Rebate(State& state) {
  nlohmann::json& rebate = state["friend_rebate"];
  if (!rebate.is_object()) rebate = nlohmann::json::object();
  if (!rebate["record"].is_object()) rebate["record"] = nlohmann::json::object();
  for (const char* list : {"friends", "rank", "history"})
    if (!rebate[list].is_array()) rebate[list] = nlohmann::json::array();
  if (!rebate["users"].is_object()) rebate["users"] = nlohmann::json::object();
  return rebate;
}

// Takes the front reply out of the queue, so each is used once and in order. A missing or empty
// queue means the request is served normally.
std::optional<nlohmann::json> Scripted(nlohmann::json& rebate) {
  nlohmann::json& replies = rebate["replies"];
  if (!replies.is_array() || replies.empty()) return std::nullopt;
  nlohmann::json reply = replies.front();
  replies.erase(replies.begin());
  return reply;
}

// A missing parameter, a text that does not start with a number and a value out of range all give
// the fallback. Text after the digits is ignored, so "2x" reads as 2.
std::int64_t Number(const Request& request, std::string_view key, std::int64_t fallback) {
  const std::optional<std::string> text = request.Param(key);
  if (!text) return fallback;
  try {
    return std::stoll(*text);
  } catch (...) {
    return fallback;
  }
}

// The page the request names of `list`; nullopt for a page or size below 1.
std::optional<nlohmann::json> Page(const Request& request, const nlohmann::json& list) {
  // The fallback 0 lies below the lowest allowed value, so a request without a usable page or size
  // is refused like one that names 0.
  const std::int64_t page = Number(request, reward::tasks::kPageNumKey, 0);
  const std::int64_t size = Number(request, reward::tasks::kPageSizeKey, 0);
  // A size above 1000 is refused as well.
  if (page < 1 || size < 1 || size > 1000) return std::nullopt;
  nlohmann::json out = nlohmann::json::array();
  const std::int64_t total = static_cast<std::int64_t>(list.size());
  // Page 2 of size 10 covers the indexes 10 to 19; with 12 entries the upper bound is 12 and two
  // entries come back. Past the end the loop does not run and the page is empty.
  for (std::int64_t i = (page - 1) * size; i < std::min(total, page * size); ++i) out.push_back(list[i]);
  return out;
}

// Accepts a null user, which is what a device has before its first claim, and reports nothing
// claimed for it.
bool Claimed(const nlohmann::json& user, const std::string& coinType) {
  const nlohmann::json& claimed =
      user.is_object() && user.contains("claimed") ? user["claimed"] : nlohmann::json();
  return claimed.is_array() && std::find(claimed.begin(), claimed.end(), coinType) != claimed.end();
}

Reply Info(const Request& request, State& state) {
  nlohmann::json& rebate = Rebate(state);
  if (auto reply = Scripted(rebate)) return Reply::Json(200, *reply);
  std::optional<nlohmann::json> page = Page(request, rebate["friends"]);
  if (!page) return Reply::Error(1, "pageNum and pageSize must be 1 or more");
  // A copy, because the zeros and the page set below belong to this device's answer only; the
  // stored record still serves the other devices.
  nlohmann::json data = rebate["record"];
  const nlohmann::json& user = rebate["users"][DeviceOf(request)];
  if (Claimed(user, std::string(reward::tasks::kAdCoinType))) data["adCoin"] = 0;
  if (Claimed(user, std::string(reward::tasks::kInviteCoinType))) data["inviteCoin"] = 0;
  data["invitedAdRebates"] = std::move(*page);
  return Reply::Ok(std::move(data));
}

// Checks everything before it writes, so a refused claim leaves the pot and the balance as they
// were. A scripted reply also returns before any coins move.
Reply Claim(const Request& request, State& state) {
  nlohmann::json& rebate = Rebate(state);
  if (auto reply = Scripted(rebate)) return Reply::Json(200, *reply);
  const std::optional<nlohmann::json> body = request.Json();
  const std::string key(reward::tasks::kCoinTypeKey);
  if (!body || !body->is_object() || !body->contains("data") || !(*body)["data"].is_object() ||
      !(*body)["data"].contains(key) || !(*body)["data"][key].is_string())
    return Reply::Error(1, "body needs data.coinType");
  const std::string coinType = (*body)["data"][key].get<std::string>();
  const char* potKey = coinType == reward::tasks::kAdCoinType       ? "adCoin"
                       : coinType == reward::tasks::kInviteCoinType ? "inviteCoin"
                                                                    : nullptr;
  if (!potKey) return Reply::Error(1, "unknown coinType");
  const std::string device = DeviceOf(request);
  nlohmann::json& user = rebate["users"][device];
  if (Claimed(user, coinType)) return Reply::Error(1, "already claimed");
  const nlohmann::json& pot = rebate["record"][potKey];
  const double add = pot.is_number() ? pot.get<double>() : 0.0;
  // The first claim turns the device's null entry into an object and its missing list into an
  // array.
  user["claimed"].push_back(coinType);
  nlohmann::json& coins = state["rebate"]["users"][device]["coins"];
  // A pot of 50 on a balance of 120 answers addCoin 50 and coin 170. A missing pot or balance
  // counts as 0, and a claim on a missing pot still marks it as claimed.
  const double balance = (coins.is_number() ? coins.get<double>() : 0.0) + add;
  coins = balance;
  return Reply::Ok({{"addCoin", add}, {"coin", balance}});
}

Reply Rank(const Request& request, State& state) {
  nlohmann::json& rebate = Rebate(state);
  if (auto reply = Scripted(rebate)) return Reply::Json(200, *reply);
  std::optional<nlohmann::json> page = Page(request, rebate["rank"]);
  if (!page) return Reply::Error(1, "pageNum and pageSize must be 1 or more");
  return Reply::Ok(std::move(*page));
}

Reply History(const Request& request, State& state) {
  nlohmann::json& rebate = Rebate(state);
  if (auto reply = Scripted(rebate)) return Reply::Json(200, *reply);
  std::optional<nlohmann::json> page = Page(request, rebate["history"]);
  if (!page) return Reply::Error(1, "pageNum and pageSize must be 1 or more");
  return Reply::Ok({{"coinRecordList", std::move(*page)}});
}

}  // namespace

void InstallFriendRebateEndpoints(Backend& backend) {
  backend.On("GET", Service::Main, reward::tasks::kFriendRebatePath, Info);
  backend.On("POST", Service::Main, reward::tasks::kFriendRebateClaimPath, Claim);
  backend.On("GET", Service::Main, reward::tasks::kFriendRebateRankPath, Rank);
  backend.On("GET", Service::Main, reward::tasks::kFriendRebateRecordPath, History);
}

}  // namespace standin
