#pragma once
// Fixed texts of the developer scene's test requests, shared with the stand-in back-end.
#include <string_view>

namespace devtools {

// The payment server's withdraw test: {kWrapperKey: {kSysCodeKey: sysCode}}.
inline constexpr std::string_view kWithdrawTestPath = "/devtools/withdraw/test";
inline constexpr std::string_view kWrapperKey = "data";
inline constexpr std::string_view kSysCodeKey = "sysCode";
// The payment server's account test, posted with the common default text as its body.
inline constexpr std::string_view kAccountTestPath = "/devtools/account/test";

// The country change's source value (the account server's path and keys are the game's).
inline constexpr std::string_view kCountrySourceValue = "devtools";

// The attribution server's test upload: kAttributionPrefix, the outer object, kAttributionSuffix.
inline constexpr std::string_view kAttributionPath = "/transform/upload";
inline constexpr std::string_view kAttributionPrefix = R"({"data":)";
inline constexpr std::string_view kAttributionSuffix = "}";
inline constexpr std::string_view kAttributionInfoKey = "info";
inline constexpr std::string_view kAttributionSourceKey = "source";
inline constexpr std::string_view kAttributionChannelKey = "channel";
inline constexpr std::string_view kAttributionOrigin = "devtools";
inline constexpr std::string_view kAttributionEventKey = "event";
inline constexpr std::string_view kAttributionEventValue = "devtools_test";
inline constexpr std::string_view kAttributionValueKey = "value";
inline constexpr std::string_view kAttributionValue = "1";

}  // namespace devtools
