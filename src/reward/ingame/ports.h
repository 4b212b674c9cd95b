#pragma once
// What the game's bridge into the reward layer reaches above itself; the feature that shows the
// balance fills it from its library's Install().
#include "platform/core/hook.h"

namespace reward::ingame::ports {

// Every balance report (amount, total bonus) of the reward layer.
inline platform::Hook<void(double amount, double bonus)> DiamondUpdate{"RewardBridge: balance report"};

}  // namespace reward::ingame::ports
