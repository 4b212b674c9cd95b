/*
 * Draws a card's value in bands: the closer the balance is to its maximum, the smaller the share,
 * until the cap ends it with 0. GetCurCardValue feeds the stored balance and the maximum of the
 * player's country into CardValue, which reads no player data itself. GetCardMaxSum and CardValue
 * truncate the same product, so both work with the same cap.
 */
#include "reward/ingame/card_value_rule.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/game_globals.h"
#include "game/screens/player_data.h"
#include "reward/ingame/ingame_const.h"
#include "reward/ingame/sdk_manager.h"

namespace reward {

std::int32_t CardValueRule::GetCardMax(std::string_view countryCode) {
  std::string code(countryCode);
  if (code.empty()) {
    SDKManager* m = SDKManager::Instance();
    code = m ? m->GetCountryCode() : std::string(ingame::kDefaultCountryCode);
  }
  const auto& large = ingame::kLargeCardCountries;
  return std::find(large.begin(), large.end(), code) != large.end() ? kLargeMax : kSmallMax;
}

std::int32_t CardValueRule::GetCardMaxSum(std::string_view countryCode) {
  return static_cast<std::int32_t>(std::trunc(GetCardMax(countryCode) * kCapShare));
}

std::int32_t CardValueRule::GetCurCardValue(bool isAmazon) {
  const game::PlayerData& pd = game::PlayerData::I();
  return CardValue(isAmazon, isAmazon ? pd.GoldA() : pd.GoldW(), GetCardMax());
}

std::int32_t CardValueRule::CardValue(bool isAmazon, float balance, std::int32_t maxValue) {
  const auto b = static_cast<std::int64_t>(std::trunc(balance));
  const auto max = static_cast<float>(maxValue);
  float value = 0;
  // A balance below one whole unit, negative ones included, gets a fixed opening share without a
  // draw: 200 or 150 at a maximum of 1000.
  if (b < 1) {
    value = max * (isAmazon ? 0.2f : 0.15f);
  } else {
    const auto bf = static_cast<float>(b);
    float low = 0, high = 0;
    if (bf < max * 0.2f) {
      low = 0.05f, high = 0.08f;
    } else if (bf < max * 0.4f) {
      low = 0.05f, high = 0.06f;
    } else if (bf < max * 0.6f) {
      low = 0.03f, high = 0.04f;
    } else if (bf < max * 0.8f) {
      low = 0.02f, high = 0.03f;
    } else if (b >= static_cast<std::int64_t>(std::trunc(maxValue * kCapShare))) {
      return 0;
    } else {
      low = 0.01f, high = 0.02f;
    }
    // Both ends included; bounds closer than 1e-6 give the high one.
    value = frame::GameGlobals::Random(max * low, max * high);
  }
  return static_cast<std::int32_t>(std::trunc(value));
}

}  // namespace reward
