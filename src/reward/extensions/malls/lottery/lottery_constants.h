#pragma once
// The phone lottery's protocol texts, shared with the stand-in back-end: its request path on the
// main server, its game code, and the key of the coupon switch inside the activity's configuration.
#include <string_view>

namespace reward::lottery {

inline constexpr std::string_view kLotteryPath = "/luckyDraw/info";
// Answers 1 once the server knows of the day's coupon-shop visit, else 0.
inline constexpr std::string_view kVisitConfirmPath = "/luckyDraw/lazadaVisit";
inline constexpr std::string_view kGameCode = "lucky_draw_phone";
// An integer member of `config`; a coupon advertisement is wanted only when it is 1.
inline constexpr std::string_view kCouponSwitchKey = "lazadaSwitch";

}  // namespace reward::lottery
