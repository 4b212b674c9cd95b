#pragma once
// The game codes of the reward scenes: their value names are the keys of the server's scene
// configurations and travel as text, double underscores included.
#include <cstdint>
#include <string>

#include "platform/data/json.h"

namespace reward {

enum class GameCode : std::int32_t {
  None = 0,
  Checkin = 1,
  LuckyWheel = 2,
  LuckyScratch = 3,
  Slot = 4,
  Openbox__offline = 5,
  Openbox__bubble = 6,
  Openbox__popup = 7,
  Openbox__float = 8,
  Balance = 9,
  Achievement = 10,
};
BG_ENUM(GameCode, None, Checkin, LuckyWheel, LuckyScratch, Slot, Openbox__offline, Openbox__bubble,
        Openbox__popup, Openbox__float, Balance, Achievement)

// The value name; the decimal number for a value outside the enumeration.
std::string ValueName(GameCode code);

}  // namespace reward
