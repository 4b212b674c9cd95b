/*
 * Lets the game call the reward layer whether or not it is present: a set hook takes the call with
 * its callbacks moved in, otherwise the platform, the delay scheduler, a random draw or a fixed
 * answer stands in.
 */
#include "game/ports.h"

#include <utility>

#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "platform/core/log.h"
#include "platform/media/haptics.h"

namespace game {

void Vibrate(int milliseconds) {
  if (ports::Vibrate.IsSet()) {
    ports::Vibrate(milliseconds);
  } else {
    platform::CurrentHaptics().Vibrate(milliseconds);
  }
}

void Delay(float seconds, std::function<void()> action) {
  if (ports::Delay.IsSet()) {
    ports::Delay(seconds, std::move(action));
  } else {
    frame::DelayScheduler::Schedule(seconds, std::move(action));
  }
}

std::int32_t GetWinMoney(std::int32_t level) {
  if (ports::GetWinMoney.IsSet()) return ports::GetWinMoney(level);
  // Level 4 takes base 3000, level 5 takes 2000 and level 20 takes 1000; zero and negative levels
  // fall in the first band.
  const int base = level <= 1 ? 5000 : level <= 4 ? 3000 : level <= 19 ? 2000 : 1000;
  return frame::GameGlobals::Random(base, base + 999);
}

void AdPlay(const std::string& placement, int adType, std::function<void()> success,
            std::function<void()> fail) {
  if (ports::AdPlay.IsSet()) {
    ports::AdPlay(placement, adType, std::move(success), std::move(fail));
    return;
  }
  platform::Log::Warning("no reward glue to play the ad " + placement);
  // Calling an empty std::function throws, so the callback is tested first; `success` is dropped.
  if (fail) fail();
}

void ShowModal(const std::string& content, std::function<void()> confirm, bool showCancel) {
  if (ports::ShowModal.IsSet()) {
    ports::ShowModal(content, std::move(confirm), showCancel);
  } else {
    platform::Log::Warning("no reward glue for the modal: " + content);
  }
}

void GetAchieveData(std::function<void(std::int32_t)> callback) {
  if (ports::GetAchieveData.IsSet()) {
    ports::GetAchieveData(std::move(callback));
  } else if (callback) {
    // Runs before GetAchieveData returns, so whatever the callback uses must be ready before the
    // call.
    callback(0);
  }
}

void ShowAchieveReward(std::function<void()> done) {
  if (ports::ShowAchieveReward.IsSet()) {
    ports::ShowAchieveReward(std::move(done));
  } else if (done) {
    done();
  }
}

}  // namespace game
