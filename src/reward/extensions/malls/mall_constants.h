#pragma once
// The malls' protocol texts, shared with the stand-in back-end: request paths on the main server,
// the currency mall's body keys, the four condition codes and the two withdrawal methods that are
// not money.
#include <string_view>

namespace reward::mall {

inline constexpr std::string_view kPointsPagePath = "/pointsMall/page";
inline constexpr std::string_view kPointsSignPath = "/pointsMall/sign";
inline constexpr std::string_view kCurrencyPagePath = "/currencyMall/page";
inline constexpr std::string_view kCurrencySignPath = "/currencyMall/sign";

// The currency mall's flat body: {kCoinKey: number, kLevelKey: integer}.
inline constexpr std::string_view kCoinKey = "gameCoin";
inline constexpr std::string_view kLevelKey = "gameLevel";

// Condition kinds (Tasks::gameCode).
inline constexpr std::string_view kSignInCode = "sign_in";
inline constexpr std::string_view kInviteCode = "invite";
inline constexpr std::string_view kGameLevelCode = "game_level";
inline constexpr std::string_view kDailyAdCode = "daily_ad";

// Withdrawal methods (withdrawType) of gift-card and goods exchanges; any other is money.
inline constexpr std::string_view kGiftCardMethod = "GiftCard";
inline constexpr std::string_view kGoodsMethod = "Goods";

}  // namespace reward::mall
