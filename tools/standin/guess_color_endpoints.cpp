/*
 * Plays the colour guessing game on the server side and reports a device's plays so far. A play
 * checks the choice, draws a prize, works out the card to reveal, books the winnings and then
 * records the play. The number of plays and the revealed cards live with the game, while coins and
 * bonus go to the device's entry in the separate "rebate" member. Scripted replies come from one
 * queue per path and skip all of this, so they neither count as a play nor pay.
 */
#include "standin/guess_color_endpoints.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "reward/extensions/tasks/task_constants.h"

namespace standin {

namespace {

nlohmann::json& Game(State& state) {
  nlohmann::json& game = state["guess_color"];
  if (!game.is_object()) game = nlohmann::json::object();
  if (!game["freeTimes"].is_number_integer()) game["freeTimes"] = 0;
  if (!game["prizes"].is_array()) game["prizes"] = nlohmann::json::array();
  if (!game["users"].is_object()) game["users"] = nlohmann::json::object();
  return game;
}

// Needs a game that went through Game, which makes sure that "users" is an object. A new device
// starts with no plays and an empty history.
nlohmann::json& User(nlohmann::json& game, const std::string& device) {
  nlohmann::json& user = game["users"][device];
  if (!user.is_object()) user = nlohmann::json::object();
  if (!user["playTimes"].is_number_integer()) user["playTimes"] = 0;
  if (!user["rewardHistory"].is_array()) user["rewardHistory"] = nlohmann::json::array();
  return user;
}

std::optional<nlohmann::json> Scripted(nlohmann::json& game, const char* member) {
  nlohmann::json& replies = game[member];
  if (!replies.is_array() || replies.empty()) return std::nullopt;
  nlohmann::json reply = replies.front();
  replies.erase(replies.begin());
  return reply;
}

// One generator for the whole process, seeded on first use, so successive draws continue a single
// sequence.
std::mt19937_64& Random() {
  static std::mt19937_64 random{std::random_device{}()};
  return random;
}

nlohmann::json Draw(const nlohmann::json& game) {
  const nlohmann::json& prizes = game["prizes"];
  // Without prizes each play is a loss.
  if (prizes.empty()) return {{"type", 0}};
  if (game.contains("fixedType") && game["fixedType"].is_number_integer()) {
    // A fixed type that no prize has falls through to the draw by weight.
    for (const nlohmann::json& prize : prizes)
      if (prize.value("type", -1) == game["fixedType"].get<int>()) return prize;
  }
  std::int64_t total = 0;
  // A negative weight counts as 0, here and in the loop below; both must treat it alike or the
  // pick would not match the total.
  for (const nlohmann::json& prize : prizes) total += std::max<std::int64_t>(0, prize.value("weight", 0));
  // The distribution needs an upper bound of at least 0, so a list without weights yields its
  // first prize instead of a draw.
  if (total <= 0) return prizes.front();
  std::int64_t pick = std::uniform_int_distribution<std::int64_t>(0, total - 1)(Random());
  for (const nlohmann::json& prize : prizes) {
    // With weights 1 and 3 the pick is 0 to 3. A pick of 0 drops to -1 at the first prize; 1, 2
    // and 3 stay at 0 or more there and fall below 0 at the second. A prize of weight 0 is never
    // chosen here.
    pick -= std::max<std::int64_t>(0, prize.value("weight", 0));
    if (pick < 0) return prize;
  }
  return prizes.back();
}

Reply Config(const Request& request, State& state) {
  nlohmann::json& game = Game(state);
  if (auto reply = Scripted(game, "configReplies")) return Reply::Json(200, *reply);
  nlohmann::json& user = User(game, DeviceOf(request));
  return Reply::Ok({{"freeTimes", game["freeTimes"]},
                    {"playTimes", user["playTimes"]},
                    {"rewardHistory", user["rewardHistory"]}});
}

Reply Play(const Request& request, State& state) {
  nlohmann::json& game = Game(state);
  if (auto reply = Scripted(game, "rewardReplies")) return Reply::Json(200, *reply);
  const std::optional<nlohmann::json> body = request.Json();
  const std::string key(reward::tasks::kGuessColorChoiceKey);
  // Stays 0 when the body has no whole number for the choice, which the range check below refuses.
  int index = 0;
  if (body && body->is_object() && body->contains("data") && (*body)["data"].is_object() &&
      (*body)["data"].contains(key) && (*body)["data"][key].is_number_integer())
    index = (*body)["data"][key].get<int>();
  if (index < 1 || index > 4) return Reply::Error(2, "the choice must be 1 to 4");
  const std::string device = DeviceOf(request);
  nlohmann::json& user = User(game, device);
  const nlohmann::json prize = Draw(game);
  const int type = prize.value("type", 0);
  int result = index;
  // A loss must reveal a card other than the chosen one: 2 gives 3, and 4 wraps round to 1.
  if (type == 0) result = index % 4 + 1;
  // Types 1 and 3 both report addCoin, but only type 1 is added to the stored coins below.
  double addCoin = type == 1 || type == 3 ? prize.value("addCoin", 0.0) : 0.0;
  const double addBonus = type == 0 ? 0.0 : prize.value("addBonus", 0.0);
  // The cash amount is only reported in the answer; no balance changes for it.
  const double withdrawAmount = type == 2 ? prize.value("withdrawAmount", 0.0) : 0.0;
  nlohmann::json& rebate = state["rebate"];
  if (!rebate.is_object()) rebate = nlohmann::json::object();
  nlohmann::json& balance = rebate["users"][device];
  if (!balance.is_object()) balance = {{"coins", 0}, {"bonus", 0}, {"count", 0}};
  if (type == 1) balance["coins"] = balance["coins"].get<double>() + addCoin;
  balance["bonus"] = balance["bonus"].get<double>() + addBonus;
  user["playTimes"] = user["playTimes"].get<int>() + 1;
  user["rewardHistory"].push_back(result);
  return Reply::Ok({{"addBonus", addBonus},
                    {"addCoin", addCoin},
                    {"bonus", balance["bonus"]},
                    {"coin", balance["coins"]},
                    {"rate", 0},
                    {"result", result},
                    {"rewardType", type},
                    {"wheelId", 0},
                    {"withdrawAmount", withdrawAmount}});
}

}  // namespace

void InstallGuessColorEndpoints(Backend& backend) {
  backend.On("GET", Service::Main, reward::tasks::kGuessColorConfigPath, Config);
  backend.On("POST", Service::Main, reward::tasks::kGuessColorRewardPath, Play);
}

}  // namespace standin
