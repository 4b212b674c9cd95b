/*
 * Serves the new-user envelope and credits its coins once per device. Served picks the envelope
 * for both handlers; Offer just shows it, while CreditCoins adds its amount to the device's
 * balance in the state's "rebate" member and notes the credit under "novice". Each handler has its
 * own queue of scripted replies, and a scripted answer credits nothing.
 */
#include "standin/novice_endpoints.h"

#include <optional>
#include <string>

#include "reward/extensions/tasks/novice_task_paths.h"

namespace standin {

namespace {

nlohmann::json& Novice(State& state) {
  nlohmann::json& novice = state["novice"];
  if (!novice.is_object()) novice = nlohmann::json::object();
  return novice;
}

// The next scripted reply of `key`, taken off the list.
std::optional<nlohmann::json> Scripted(nlohmann::json& novice, const char* key) {
  nlohmann::json& replies = novice[key];
  if (!replies.is_array() || replies.empty()) return std::nullopt;
  nlohmann::json reply = replies.front();
  replies.erase(replies.begin());
  return reply;
}

nlohmann::json Served(const nlohmann::json& novice) {
  // The member's presence decides, not its value: a null here hides the offers below.
  if (novice.contains("offer")) return novice["offer"];
  const nlohmann::json offers = novice.value("offers", nlohmann::json::object());
  const std::string serve = novice.value("serve", std::string("cash"));
  return offers.is_object() && offers.contains(serve) ? offers[serve] : nlohmann::json();
}

// The member "cash" holds the amount of a coin offer too; rewardType tells them apart, and an
// offer without one counts as coins.
bool IsCoinOffer(const nlohmann::json& offer) {
  return offer.is_object() && offer.value("cash", nlohmann::json()).is_number() &&
         offer.value("rewardType", 0) != 1;
}

Reply Offer(const Request&, State& state) {
  nlohmann::json& novice = Novice(state);
  if (auto reply = Scripted(novice, "replies")) return Reply::Json(200, *reply);
  const nlohmann::json offer = Served(novice);
  if (!offer.is_object()) return Reply::Error(-1, "no envelope");
  return Reply::Ok(offer);
}

Reply CreditCoins(const Request& request, State& state) {
  nlohmann::json& novice = Novice(state);
  if (auto reply = Scripted(novice, "coinReplies")) return Reply::Json(200, *reply);
  nlohmann::json offer = Served(novice);
  // When the served offer is not a coin offer, the coin envelope is credited instead.
  if (!IsCoinOffer(offer)) {
    const nlohmann::json offers = novice.value("offers", nlohmann::json::object());
    offer = offers.is_object() ? offers.value("coin", nlohmann::json()) : nlohmann::json();
  }
  if (!IsCoinOffer(offer)) return Reply::Error(-1, "no coin envelope");
  const std::string device = DeviceOf(request);
  nlohmann::json& taken = novice["users"][device]["coinTaken"];
  if (taken.is_boolean() && taken.get<bool>()) return Reply::Error(1, "the envelope was credited before");
  // Set only once a coin offer is found, so a failed request does not use up the device's one
  // credit.
  taken = true;
  // The offer wall's points take adds to this same record, so the member names must stay alike.
  nlohmann::json& user = state["rebate"]["users"][device];
  if (!user.is_object()) user = {{"coins", 0}, {"bonus", 0}, {"count", 0}};
  // Held as a double, so an amount of 10 is sent as the text "10.0".
  const double added = offer["cash"].get<double>();
  const double balance = user.value("coins", 0.0) + added;
  user["coins"] = balance;
  // Amounts travel as texts, as the live server sends them.
  return Reply::Ok({{std::string(reward::novice::kAddedKey), nlohmann::json(added).dump()},
                    {std::string(reward::novice::kBalanceKey), nlohmann::json(balance).dump()}});
}

}  // namespace

void InstallNoviceEndpoints(Backend& backend) {
  backend.On("POST", std::string(Prefix(Service::Main)) + std::string(reward::novice::kEnvelopePath), Offer);
  backend.On("POST", std::string(Prefix(Service::Main)) + std::string(reward::novice::kCoinPath),
             CreditCoins);
}

}  // namespace standin
