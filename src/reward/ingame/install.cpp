#include "reward/ingame/install.h"

#include <memory>

#include "game/panels/game_services.h"
#include "reward/ingame/reward_bridge.h"

namespace reward::ingame {

void Install() {
  game::GameServices::RewardBridge() = std::make_shared<GameRewardBridge>();
}

}  // namespace reward::ingame
