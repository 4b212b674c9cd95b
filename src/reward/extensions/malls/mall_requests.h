#pragma once
// What both malls do the same way with the main server: the daily sign-in.
#include <cstdint>
#include <functional>
#include <string_view>

namespace reward::mall {

// The daily sign-in: a GET of `path` on the main server. `success` hears the day and the result;
// a failure is only logged.
void RequestSign(std::string_view path, std::string_view logPrefix,
                 std::function<void(std::int32_t day, bool signResult)> success);

}  // namespace reward::mall
