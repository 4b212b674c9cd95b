/*
 * Turns HTML colour text into a colour, logging text that cannot be read and still returning a
 * colour then.
 */
#include "reward/core/string_to_color.h"

#include <string>

#include "platform/core/log.h"
#include "platform/text/html_color.h"

namespace reward {

platform::Color String2Color(std::string_view colorStr) {
  platform::Color color;
  if (!platform::TryParseHtmlColor(colorStr, color))
    platform::Log::Error("String2Color: colour '" + std::string(colorStr) + "' unreadable");
  return color;
}

}  // namespace reward
