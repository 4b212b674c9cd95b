#pragma once
// The operations centre's protocol texts, shared with the stand-in back-end: the redeem path on the
// main server, its body frame (the same frame as the reward layer's other framed bodies) and key.
#include <string_view>

namespace reward::operations {

inline constexpr std::string_view kRedeemPath = "/operational/redeem";

// A framed body: kBodyOpen, the fields object's JSON text, kBodyClose, with nothing between.
inline constexpr std::string_view kBodyOpen = "{\"param\":";
inline constexpr std::string_view kBodyClose = "}";
inline constexpr std::string_view kCodeKey = "redeemCode";

}  // namespace reward::operations
