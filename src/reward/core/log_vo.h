#pragma once
// One entry of the reward layer's stored log, shown by the on-screen log panel.
#include <cstdint>
#include <string>

namespace reward {

struct LogVO {
  std::string message;
  std::string stackTrace;
  // The engine's log kind: 0 error, 1 assert, 2 warning, 3 log, 4 exception.
  std::int32_t type = 3;
};

}  // namespace reward
