#pragma once
// A fresh engine with a root canvas, the game manager over a temporary data folder, and fakes for
// the game screen, the achievement counter and the reward glue.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/delay_scheduler.h"
#include "frame/lattix/message_bus.h"
#include "frame/object_pool.h"
#include "frame/ports.h"
#include "game/board/bubble.h"
#include "game/board/game_manager.h"
#include "game/board/reward_seams.h"
#include "game/board/score_item.h"
#include "game/board/screen_links.h"
#include "game/board/state_event.h"
#include "game/install.h"
#include "game/panels/panel_manager.h"
#include "platform/anim/animator.h"
#include "platform/data/files.h"
#include "platform/physics/physics2d.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace boardtest {

class FakeScreen : public game::IGameScreen {
 public:
  std::vector<game::BubbleEffect> tiers;
  platform::Ref<platform::Animator> animator;
  std::vector<const game::Bubble*> removed;
  std::vector<float> checks;
  std::vector<std::int32_t> scores;
  platform::Ref<platform::Transform> scorePos;
  int refreshes = 0;

  const std::vector<game::BubbleEffect>& BubbleEffects() override { return tiers; }
  platform::Animator* Animator() override { return animator.Get(); }
  void RemoveBubble(const game::Bubble& b) override { removed.push_back(&b); }
  void PushCheck(float seconds) override { checks.push_back(seconds); }
  void ShowScore(std::int32_t amount, const platform::Transform&) override { scores.push_back(amount); }
  platform::Transform* ScorePosition() override { return scorePos.Get(); }
  void RefreshScore() override { ++refreshes; }
};

class FakeCounter : public game::IAchievementCounter {
 public:
  std::vector<std::int32_t> adds;
  void Add(std::int32_t n) override { adds.push_back(n); }
};

class FakeSDK : public game::ISDKManager {
 public:
  std::vector<std::int32_t> calls;
  bool answer = false;
  bool OnHit(std::int32_t finish) override {
    calls.push_back(finish);
    return answer;
  }
};

class FakeBlocks : public game::IRewardBlocks {
 public:
  bool collecting = false;
  bool Collecting() override { return collecting; }
};

class BoardTest : public testsupport::EngineTest {
 protected:
  BoardTest() {
    Reset();
    game::Install();
    platform::Files::SetPersistentDataPath(data.path());
    canvas = platform::GameObject::Create(std::string(game::GameManager::kCanvasName), nullptr, true);
    bombParent = platform::GameObject::Create(std::string(game::GameManager::kBubbleBombParentName),
                                              &canvas->transform());
    explosionParent = platform::GameObject::Create(std::string(game::GameManager::kExplosionParentName),
                                                   &canvas->transform());
  }
  ~BoardTest() override { Reset(); }

  static void Reset() {
    game::ScreenLinks::Reset();
    game::RewardSeams::Reset();
    game::ScoreItem::SetBoard(nullptr);
    game::GameManager::ResetSwitches();
    frame::NamedMessageBus::ClearAll();
    frame::ObjectPoolManager::ClearPool();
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
};

}  // namespace boardtest
