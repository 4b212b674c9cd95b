#include "game/panels/game_services.h"

#include "frame/delay_scheduler.h"

namespace game {

std::shared_ptr<IRewardBridge>& GameServices::RewardBridge() {
  static std::shared_ptr<IRewardBridge> b;
  return b;
}

std::shared_ptr<IGameUtil>& GameServices::GameUtil() {
  static std::shared_ptr<IGameUtil> u;
  return u;
}

void GameServices::Delay(float seconds, std::function<void()> action) {
  if (auto& u = GameUtil()) {
    u->Delay(seconds, std::move(action));
  } else {
    frame::DelayScheduler::Schedule(seconds, std::move(action));
  }
}

}  // namespace game
