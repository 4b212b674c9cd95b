/*
 * Brings the game up on an engine whose services already stand, and takes it down again. StartGame
 * goes from registrations through the simulated device and the library hooks to the host object,
 * and loads a scene last, when everything the scene may use is in place. EndGame works on the
 * current engine and destroys what is still alive there.
 */
#include "app/startup.h"

#include <vector>

#include "bridge/android/simulated_device.h"
#include "devtools/install.h"
#include "frame/audio/registration.h"
#include "frame/developer_mode.h"
#include "frame/locale/localization.h"
#include "game/board/game_manager.h"
#include "game/install.h"
#include "game/screens/screens_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/resources.h"
#include "platform/render/render.h"
#include "reward/cashout/install.h"
#include "reward/core/install.h"
#include "reward/core/sdk_gaming.h"
#include "reward/core/sdk_res_config.h"
#include "reward/extensions/malls/install.h"
#include "reward/extensions/onlineshop/install.h"
#include "reward/extensions/tasks/install.h"
#include "reward/ingame/install.h"

namespace app {

bool StartGame(StartScene scene) {
  // Reward views draw and take hits above the game.
  platform::SortingLayers::SetTable({"Default", std::string(reward::kRewardSortingLayer)});
  frame::RegisterLocaleComponents();
  frame::RegisterAudioComponents();
  game::RegisterBoardComponents();
  game::RegisterScreenComponents();
  // The desktop's simulated device side, then the libraries' hooks, before anything reaches the
  // device side; the reward layer's host object exists before anything asks for a request host.
  bridge::InstallDesktopDevice();
  reward::Install();
  reward::ingame::Install();
  reward::cashout::Install();
  reward::malls::Install();
  reward::tasks::Install();
  reward::onlineshop::Install();
  game::Install();
  devtools::Install();
  // Set before the host object and the scene are created, so both start under the final mode.
  frame::DeveloperMode::SetEnabled(scene == StartScene::DevTools);
  reward::SDKGaming::Create();
  if (scene == StartScene::DevTools) {
    if (platform::Resources::LoadScene(kDevToolsScene)) return true;
    platform::Log::Error("cannot load the developer scene");
    return false;
  }
  if (platform::Resources::LoadScene(kGameScene)) return true;
  platform::Log::Error("cannot load the game scene");
  return false;
}

void EndGame() {
  platform::Engine& engine = platform::Engine::Current();
  engine.LoadScene(nullptr);
  // The roots are copied first because destroying objects changes the engine's own list. The
  // copies are Refs, not plain pointers: if destroying one root also takes another with it, Get()
  // gives null for that one and the loop skips it.
  std::vector<platform::Ref<platform::GameObject>> kept;
  for (const auto& root : engine.roots()) kept.emplace_back(root.get());
  for (auto& r : kept)
    if (platform::GameObject* g = r.Get()) engine.DestroyNow(g);
}

}  // namespace app
