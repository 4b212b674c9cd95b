#pragma once
// The new-user envelope's protocol texts, shared with the stand-in back-end.
#include <string_view>

namespace reward::novice {

inline constexpr std::string_view kEnvelopePath = "/newUser/envelope";
inline constexpr std::string_view kRequestBody = "{}";

}  // namespace reward::novice
