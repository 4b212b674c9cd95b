#include "reward/ingame/install.h"

#include <utility>

#include "frame/delay_scheduler.h"
#include "game/ports.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "reward/core/ad_model.h"
#include "reward/ingame/ad_helper.h"
#include "reward/ingame/game_util.h"
#include "reward/ingame/reward_bridge.h"
#include "reward/ingame/vibrate_util.h"

// The library's components register themselves in their own sources; this runs them all.
BG_REGISTRARS(reward_ingame);

namespace reward::ingame {

namespace {

// The utility component's hooks, the vibration and the banner calls; before the component exists (or after it
// went), a delay still runs on the scheduler, the rest do nothing.
void InstallGameUtil() {
  game::ports::Delay.Set([](float seconds, std::function<void()> action) {
    if (GameUtil* util = GameUtil::Instance()) {
      util->Delay(seconds, std::move(action));
    } else {
      frame::DelayScheduler::Schedule(seconds, std::move(action));
    }
  });
  game::ports::ShowModal.Set([](const std::string& content, std::function<void()> confirm, bool showCancel) {
    if (GameUtil* util = GameUtil::Instance()) {
      util->ShowModal(content, std::move(confirm), showCancel);
    } else {
      platform::Log::Warning("GameUtil: no utility component for the modal");
    }
  });
  game::ports::ShowGuideMask.Set(
      [](platform::GameObject& target, const std::string& name, float delay, const std::string& desc) {
        if (GameUtil* util = GameUtil::Instance()) util->ShowGuideMask(target, name, delay, desc);
      });
  game::ports::HideGuideMask.Set([] {
    if (GameUtil* util = GameUtil::Instance()) util->HideGuideMask();
  });
  game::ports::UtilNode.Set([]() -> platform::Transform* {
    GameUtil* util = GameUtil::Instance();
    return util ? &util->transform() : nullptr;
  });
  game::ports::Vibrate.Set([](int milliseconds) { VibrateUtil::Vibrate(milliseconds); });
  game::ports::ShowBanner.Set([] { AdHelper::ShowBanner(); });
  game::ports::HideBanner.Set([] { AdHelper::HideBanner(); });
}

}  // namespace

void Install() {
  bg_registrars_reward_ingame();
  InstallGameUtil();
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
