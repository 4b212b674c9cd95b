#pragma once
// Random GUIDs (version 4, from the system's secure random source), written as 32 lower-case hex
// digits in the 8-4-4-4-12 groups, or without the hyphens.
#include <string>

namespace platform::text {

std::string NewGuid(bool hyphens = true);

}  // namespace platform::text
