#pragma once
// The settlement double's protocol texts, shared with the stand-in back-end.
#include <string_view>

namespace reward::settlement {

inline constexpr std::string_view kDoublePath = "/settlement/double";
// The body's one member: the game code's value name.
inline constexpr std::string_view kGameCodeKey = "gameCode";
// The server's message when the award may no longer be doubled.
inline constexpr std::string_view kWithdrawnMessage = "award already doubled";

}  // namespace reward::settlement
