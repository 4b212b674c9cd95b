#pragma once
// A fresh engine with a root canvas holding the UI root of the shipped screens, the game manager
// over a temporary data folder, and a reward layer whose start never answers: the manager opens
// the real loading screen, which waits.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/delay_scheduler.h"
#include "frame/lattix/message_bus.h"
#include "frame/object_pool.h"
#include "frame/ports.h"
#include "frame/singleton.h"
#include "game/board/bubble.h"
#include "game/board/game_manager.h"
#include "game/board/score_item.h"
#include "game/board/state_event.h"
#include "game/board/ui_game.h"
#include "game/install.h"
#include "game/panels/panel_manager.h"
#include "game/ports.h"
#include "game/screens/screens_registry.h"
#include "platform/anim/animator.h"
#include "platform/data/files.h"
#include "platform/data/settings.h"
#include "platform/net/reachability.h"
#include "platform/physics/physics2d.h"
#include "platform/platform.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"
#include "support/standin_fixture.h"
#include "support/temp_dir.h"

namespace boardtest {

using bgtest::SourceDir;

class BoardTest : public testsupport::EngineTest {
 protected:
  BoardTest() {
    game::Install();
    platform::RegisterPlatformTypes();
    game::RegisterBoardComponents();
    game::RegisterScreenComponents();
    platform::Files::SetAssetsPath(SourceDir() / "assets");
    platform::Files::SetPersistentDataPath(data.path());
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(data.path() / "settings.db"));
    platform::Network::SetOverride(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    game::ports::InitSDK.Set([this](std::function<void()> success, std::function<void()> fail) {
      ++rewardLayerStarts;
      rewardLayerReady = std::move(success);
      rewardLayerFailed = std::move(fail);
    });
    canvas = platform::GameObject::Create(std::string(game::GameManager::kCanvasName), nullptr, true);
    bombParent = platform::GameObject::Create(std::string(game::GameManager::kBubbleBombParentName),
                                              &canvas->transform());
    explosionParent = platform::GameObject::Create(std::string(game::GameManager::kExplosionParentName),
                                                   &canvas->transform());
    uiRoot =
        platform::GameObject::Create(std::string(frame::detail::kUIRootName), &canvas->transform(), true);
    uiRoot->rectTransform()->anchorMin = {0, 0};
    uiRoot->rectTransform()->anchorMax = {1, 1};
    uiRoot->rectTransform()->sizeDelta = {0, 0};
  }
  ~BoardTest() override {
    platform::Network::SetOverride(std::nullopt);
    platform::Settings::SetCurrent(nullptr);
    platform::Files::SetAssetsPath("assets");
  }

  // A game screen that never wakes: the board and the popups reach its tiers, its list of
  // bubbles, its next check and its score counter, and nothing of its own start runs.
  game::UIGame* MakeIdleScreen() {
    platform::GameObject* go =
        platform::GameObject::Create(std::string(game::UIGame::kObjectName), &canvas->transform(), true);
    go->SetActive(false);
    auto* s = go->AddComponent<game::UIGame>();
    s->bubbleTable.clear();
    platform::GameObject* score = platform::GameObject::Create("Score", &go->transform(), true);
    s->scoreText = platform::Ref<platform::Text>(score->AddComponent<platform::Text>());
    s->scorePosition = platform::Ref<platform::Transform>(&score->transform());
    return s;
  }

  // A game manager made inactive, set up by `setUp`, then woken.
  game::GameManager* MakeManager(const std::function<void(game::GameManager&)>& setUp = {}) {
    platform::GameObject* go = platform::GameObject::Create("GameManager");
    go->SetActive(false);
    auto* gm = go->AddComponent<game::GameManager>();
    gm->levelsPath.clear();
    if (setUp) setUp(*gm);
    go->SetActive(true);
    return gm;
  }

  static std::vector<game::LevelData> Levels(int n, std::int32_t lastGoal = 9000) {
    std::vector<game::LevelData> out;
    for (int i = 0; i < n; ++i) {
      game::LevelData l;
      l.levelName = "L" + std::to_string(i + 1);
      l.level = i + 1;
      l.goal = i + 1 == n ? lastGoal : 100 * (i + 1);
      l.skin = i % 3;
      out.push_back(l);
    }
    return out;
  }

  std::filesystem::path SaveFile() const {
    return data.path() / std::string(game::GameManager::kSaveFileName);
  }

  testsupport::ScopedTempDir data;
  platform::GameObject* canvas = nullptr;
  platform::GameObject* bombParent = nullptr;
  platform::GameObject* explosionParent = nullptr;
  platform::GameObject* uiRoot = nullptr;
  // The loading screen's requests to start the reward layer, and the actions of the last one.
  int rewardLayerStarts = 0;
  std::function<void()> rewardLayerReady, rewardLayerFailed;
};

}  // namespace boardtest
