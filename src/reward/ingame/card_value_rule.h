#pragma once
// The gift-card value rule: the maximum card balance of a country, its 95 % cap, and the value of
// the next card of a kind from the kind's balance. Static; values are drawn from the injectable
// random source.
#include <cstdint>
#include <string_view>

namespace reward {

class CardValueRule {
 public:
  static constexpr std::int32_t kLargeMax = 50000;
  static constexpr std::int32_t kSmallMax = 1000;
  static constexpr double kCapShare = 0.95;

  // An empty code means the player's country.
  static std::int32_t GetCardMax(std::string_view countryCode = {});
  static std::int32_t GetCardMaxSum(std::string_view countryCode = {});
  // 0 means no card.
  static std::int32_t GetCurCardValue(bool isAmazon);
  // The same from a balance and a maximum.
  static std::int32_t CardValue(bool isAmazon, float balance, std::int32_t max);
};

}  // namespace reward
