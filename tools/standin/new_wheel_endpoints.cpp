/*
 * Serves the wheel's configuration and works out spins on it. Only the configuration has a route
 * here; SpinNewWheel is called with the device's coin balance, which it changes in place, and
 * records the outcome under the wheel's users. Both paths answer from their own queue of scripted
 * replies before doing any work.
 */
#include "standin/new_wheel_endpoints.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "reward/extensions/tasks/task_constants.h"

namespace standin {

namespace {

nlohmann::json& Wheel(State& state) {
  nlohmann::json& wheel = state["new_wheel"];
  if (!wheel.is_object()) wheel = nlohmann::json::object();
  if (!wheel["config"].is_object()) wheel["config"] = {{"id", 0}, {"wheelRewards", nlohmann::json::array()}};
  if (!wheel["users"].is_object()) wheel["users"] = nlohmann::json::object();
  return wheel;
}

// Takes replies from the front, so they are served in list order. A missing or used-up list gives
// nullopt and the caller goes on with its normal answer.
std::optional<nlohmann::json> Scripted(nlohmann::json& wheel, const char* member) {
  nlohmann::json& replies = wheel[member];
  if (!replies.is_array() || replies.empty()) return std::nullopt;
  nlohmann::json reply = replies.front();
  replies.erase(replies.begin());
  return reply;
}

Reply Config(const Request&, State& state) {
  nlohmann::json& wheel = Wheel(state);
  if (auto reply = Scripted(wheel, "replies")) return Reply::Json(200, *reply);
  return Reply::Ok(wheel["config"]);
}

// The slot drawn by weight, or the fixed one; null when the wheel has none.
const nlohmann::json* Draw(const nlohmann::json& wheel) {
  const nlohmann::json& slots = wheel["config"]["wheelRewards"];
  if (!slots.is_array() || slots.empty()) return nullptr;
  // A fixedSlot that matches no slot falls through to the weighted draw.
  if (wheel.contains("fixedSlot") && wheel["fixedSlot"].is_number_integer()) {
    for (const nlohmann::json& slot : slots)
      if (slot.value("id", -1) == wheel["fixedSlot"].get<int>()) return &slot;
  }
  std::int64_t total = 0;
  // Negative weights count as 0 here and in the loop below; the two must agree for the pick to
  // land on a slot.
  for (const nlohmann::json& slot : slots) total += std::max<std::int64_t>(0, slot.value("weight", 0));
  // Without a positive weight the first slot wins; the distribution below needs a total of at
  // least 1.
  if (total <= 0) return &slots.front();
  static std::mt19937_64 random{std::random_device{}()};
  std::int64_t pick = std::uniform_int_distribution<std::int64_t>(0, total - 1)(random);
  // With weights 1, 3 and 0 the total is 4: pick 0 gives the first slot, picks 1 to 3 the second,
  // and the third is not drawn.
  for (const nlohmann::json& slot : slots) {
    pick -= std::max<std::int64_t>(0, slot.value("weight", 0));
    if (pick < 0) return &slot;
  }
  return &slots.back();
}

}  // namespace

Reply SpinNewWheel(State& state, const std::string& device, double& coins) {
  nlohmann::json& wheel = Wheel(state);
  // A scripted result leaves the balance and the spin count untouched.
  if (auto reply = Scripted(wheel, "resultReplies")) return Reply::Json(200, *reply);
  const nlohmann::json* slot = Draw(wheel);
  if (!slot) return Reply::Error(2, "the wheel has no slots");
  nlohmann::json& user = wheel["users"][device];
  if (!user.is_object()) user = {{"coins", 0}, {"cash", 0}, {"spins", 0}};
  const int type = slot->value("type", 0);
  const double rate = slot->value("rate", 0.0);
  double addCoin = 0;
  double cash = 0;
  if (type == 1 || type == 2) {
    // Rounding keeps coins whole: 0.29 * 100 falls just below 29 in binary floating point.
    addCoin = std::round(rate * 100);
    coins += addCoin;
  } else if (type == 3) {
    cash = rate;
    user["cash"] = user["cash"].get<double>() + cash;
  }
  // A copy of the caller's balance, so it is overwritten, whereas cash is summed over the spins.
  user["coins"] = coins;
  user["spins"] = user["spins"].get<int>() + 1;
  return Reply::Ok({{"wheelId", slot->value("id", 0)},
                    {"addBonus", 0},
                    {"addCoin", addCoin},
                    {"bonus", 0},
                    {"coin", coins},
                    {"withdrawAmount", cash}});
}

void InstallNewWheelEndpoints(Backend& backend) {
  backend.On("GET", Service::Main, reward::tasks::kNewWheelConfigPath, Config);
}

}  // namespace standin
