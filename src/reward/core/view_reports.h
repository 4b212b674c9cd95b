#pragma once
// The page reports the view bases send: one value, the page, under SDKReport::kPageKey.
#include <string>
#include <string_view>

namespace reward::view_reports {

inline constexpr std::string_view kPageQuitEvent = "page_quit";
inline constexpr std::string_view kCancelClickEvent = "button_click_cancel";

// Sends the report; its success writes one log line with the values.
void SendPageReport(std::string_view eventName, const std::string& page);

}  // namespace reward::view_reports
