#include "app/startup.h"

#include "frame/audio/registration.h"
#include "frame/locale/localization.h"
#include "game/board/game_manager.h"
#include "game/screens/screens_registry.h"
#include "platform/core/log.h"
#include "platform/data/resources.h"
#include "reward/core/sdk_gaming.h"
#include "reward/ingame/reward_bridge.h"

namespace app {

bool StartGame() {
  frame::RegisterLocaleComponents();
  frame::RegisterAudioComponents();
  game::RegisterBoardComponents();
  game::RegisterScreenComponents();
  // The reward layer's host object exists before anything reaches the device side.
  reward::SDKGaming::Create();
  reward::InstallGameRewardBridge();
  if (platform::Resources::LoadScene(kGameScene)) return true;
  platform::Log::Error("cannot load the game scene");
  return false;
}

}  // namespace app
