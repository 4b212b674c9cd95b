#include "game/panels/game_services.h"

#include "frame/delay_scheduler.h"
#include "platform/core/log.h"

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

void GameServices::ShowModal(const std::string& content, std::function<void()> confirm, bool showCancel) {
  if (auto& u = GameUtil()) {
    u->ShowModal(content, std::move(confirm), showCancel);
  } else {
    platform::Log::Warning("no reward glue for the modal: " + content);
  }
}

}  // namespace game
