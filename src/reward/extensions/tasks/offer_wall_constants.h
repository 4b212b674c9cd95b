#pragma once
// The offer wall's protocol texts, shared with the stand-in back-end.
#include <string_view>

namespace reward::offerwall {

// The wall by advertising id, and the two claims.
inline constexpr std::string_view kConfigPath = "/coinWall/config";
inline constexpr std::string_view kPointTakePath = "/coinWall/pointTake";
inline constexpr std::string_view kCoinTakePath = "/coinWall/coinTake";
// The request wrapper of the extension requests and the members inside it.
inline constexpr std::string_view kWrapperKey = "param";
inline constexpr std::string_view kAdIdKey = "adId";
inline constexpr std::string_view kPrdIdKey = "prdId";
inline constexpr std::string_view kTaskIdKey = "taskId";
// The points take's reply: coins gained and the new coin balance.
inline constexpr std::string_view kAddCoinKey = "addCoin";
inline constexpr std::string_view kCoinKey = "coin";
// The money take's reply: money gained and the wall's new withdrawable amount.
inline constexpr std::string_view kAddAmountKey = "addAmount";
inline constexpr std::string_view kAmountKey = "amount";
// The task kind of an install task.
inline constexpr std::string_view kInstallGameCode = "install";
// Where the banner sits, in its reports.
inline constexpr std::string_view kBannerPlace = "home_banner";
// Where the wall's other-wall entries sit, in their reports.
inline constexpr std::string_view kWallPlace = "coin_wall";
// The web wall's query parameter that the click report carries.
inline constexpr std::string_view kUrlParameterName = "placement";
// Pictures whose address ends with this are animated.
inline constexpr std::string_view kGifSuffix = ".gif";

}  // namespace reward::offerwall
