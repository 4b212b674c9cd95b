#pragma once
// The new-user envelope's protocol texts, shared with the stand-in back-end.
#include <string_view>

namespace reward::novice {

inline constexpr std::string_view kEnvelopePath = "/newUser/envelope";
inline constexpr std::string_view kCoinPath = "/newUser/coin";
inline constexpr std::string_view kRequestBody = "{}";
// The coin reply's members: the coins credited and the reward balance after them.
inline constexpr std::string_view kAddedKey = "addCoin";
inline constexpr std::string_view kBalanceKey = "coin";

}  // namespace reward::novice
