/*
 * Forwards requests from panels and screens to a reward bridge and a game utility, and answers by
 * itself while one of them is unset. The accessors return references to the shared pointers, so
 * assigning through them installs or replaces an implementation for later calls.
 */
#include "game/panels/game_services.h"

#include "frame/delay_scheduler.h"
#include "platform/core/log.h"

namespace game {

// The static is created at the first call and starts out null, which the methods below take as
// absent.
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

// --- Screens between games ---

void GameServices::AdPlay(const std::string& placement, int adType, std::function<void()> success,
                          std::function<void()> fail) {
  if (auto& b = RewardBridge()) {
    b->AdPlay(placement, adType, std::move(success), std::move(fail));
  } else {
    platform::Log::Warning("no reward glue to play the ad " + placement);
    // Runs inside this call, so the caller must have its own state ready before asking for the ad;
    // success is dropped.
    if (fail) fail();
  }
}

void GameServices::OpenSlot() {
  if (auto& b = RewardBridge()) b->OpenSlot();
}

void GameServices::GetAchieveData(std::function<void(std::int32_t)> callback) {
  if (auto& b = RewardBridge()) {
    b->GetAchieveData(std::move(callback));
  } else if (callback) {
    // Answered at once with 0, so a caller that waits for the number is not left without one.
    callback(0);
  }
}

void GameServices::ShowAchieveReward(std::function<void()> done) {
  if (auto& b = RewardBridge()) {
    b->ShowAchieveReward(std::move(done));
  } else if (done) {
    // done still runs although nothing was paid, so it marks the end of the step and not a reward.
    done();
  }
}

void GameServices::ShowGuideMask(platform::GameObject& target, const std::string& guideName, float delay,
                                 const std::string& descKey) {
  if (auto& u = GameUtil()) u->ShowGuideMask(target, guideName, delay, descKey);
}

void GameServices::HideGuideMask() {
  if (auto& u = GameUtil()) u->HideGuideMask();
}

// --- end of the screens' block ---

}  // namespace game
