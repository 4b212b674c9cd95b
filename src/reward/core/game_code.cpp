#include "reward/core/game_code.h"

namespace reward {

std::string ValueName(GameCode code) {
  if (auto name = platform::json::detail::EnumName(code)) return std::string(*name);
  return std::to_string(static_cast<std::int32_t>(code));
}

}  // namespace reward
