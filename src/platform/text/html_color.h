#pragma once
// The HTML colour parse of colour texts in templates, sprite descriptors and rich-text tags.
#include <string_view>

#include "platform/core/color.h"

namespace platform {

// Reads an HTML colour text: "#" followed by 3 (RGB), 4 (RGBA), 6 (RRGGBB) or 8 (RRGGBBAA) hex
// digits, either case; a short form repeats each digit ("#F80" is "#FF8800"); alpha is 1 when not
// given. Or one of these names, case-insensitive, with their HTML values: aqua, black, blue, brown,
// cyan, darkblue, fuchsia, green, grey, lightblue, lime, magenta, maroon, navy, olive, orange,
// purple, red, silver, teal, white, yellow. Channels are byte / 255. On failure `out` is
// (0, 0, 0, 0) and the result is false.
bool TryParseHtmlColor(std::string_view text, Color& out);

}  // namespace platform
