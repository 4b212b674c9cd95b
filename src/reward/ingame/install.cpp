#include "reward/ingame/install.h"

#include <utility>

#include "game/ports.h"
#include "reward/core/ad_model.h"
#include "reward/ingame/reward_bridge.h"

namespace reward::ingame {

void Install() {
  game::ports::InitSDK.Set([](std::function<void()> success, std::function<void()> fail) {
    RewardBridge::Instance().InitSDK(std::move(success), std::move(fail));
  });
  game::ports::AdPlay.Set([](const std::string& placement, int adType, std::function<void()> success,
                             std::function<void()> fail) {
    RewardBridge::Instance().AdPlay(placement, static_cast<AdType>(adType), std::move(success),
                                    std::move(fail));
  });
}

}  // namespace reward::ingame
