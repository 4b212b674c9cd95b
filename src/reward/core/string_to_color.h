#pragma once
// The record pages' status colours: an HTML colour text read into a colour.
#include <string_view>

#include "platform/core/color.h"

namespace reward {

// An unreadable text is logged at error level; the colour is what the parse gave by then.
platform::Color String2Color(std::string_view colorStr);

}  // namespace reward
