#pragma once
// A game screen's reward set-up on a fresh engine: the shipped panel, pop-up and effect templates,
// a screen made of the objects the view manager looks for, the reward hooks installed, a seeded
// random source, scripted advertisements and a logged-in player outside audit mode. Frames are
// 1/60 s.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "frame/count_down.h"
#include "frame/delay_scheduler.h"
#include "frame/lattix/message_bus.h"
#include "frame/ui_coord.h"
#include "game/board/bubble_types.h"
#include "game/effects/effect_player.h"
#include "game/install.h"
#include "game/panels/panel_manager.h"
#include "game/screens/player_data.h"
#include "platform/data/files.h"
#include "platform/data/random.h"
#include "platform/data/settings.h"
#include "platform/platform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/core/install.h"
#include "reward/ingame/install.h"
#include "reward/ingame/view_manager.h"
#include "support/engine_fixture.h"
#include "support/standin_fixture.h"
#include "support/temp_dir.h"

namespace blockstest {

class Host : public platform::Component {};

// Every rewarded video answers at once with the scripted events (closed: watched).
class ScriptedAds : public bridge::PlatformUtilDefault {
 public:
  void PlayAd(const std::string& placement, const std::string&, const std::string&,
              bridge::TextAction callback) override {
    plays.push_back(placement);
    for (const std::string& e : events) callback(e);
  }
  std::vector<std::string> events{"loadShow", "rewardFinish", "close"};
  std::vector<std::string> plays;
};

// Draws from a queue of fractions of their range, then from a seeded source.
class ScriptedRandom : public platform::Random {
 public:
  ScriptedRandom() : platform::Random(1234) {}
  std::uint32_t NextUInt32() override {
    if (fractions.empty()) return platform::Random::NextUInt32();
    const double f = fractions.front();
    fractions.erase(fractions.begin());
    return static_cast<std::uint32_t>(f * 4294967295.0);
  }
  // The next integer draw of 1 to 100 gives `roll`.
  void NextRoll(int roll) { fractions.push_back((roll - 0.5) / 100.0); }
  std::vector<double> fractions;
};

class BlocksTest : public testsupport::EngineTest {
 protected:
  BlocksTest() {
    platform::Random::SetCurrent(rng);
    platform::RegisterPlatformTypes();
    game::Install();
    platform::Files::SetAssetsPath(bgtest::SourceDir() / "assets");
    platform::Files::SetPersistentDataPath(data.path());
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(data.path() / "settings.db"));
    bridge::PlatformUtil::SetInstance(ads);
    reward::Install();
    reward::ingame::Install();
    reward::FrameConst::loginInfo.emplace();
    reward::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 1;
    canvas = platform::GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<platform::Canvas>()->UpdateRootRect();
    frame::UICoord::Init();
    host = platform::GameObject::Create("host")->AddComponent<Host>();
    frame::DelayScheduler::Init(*host);
    game::EffectPlayer::Init(*host);
  }
  ~BlocksTest() override {
    reward::FrameConst::loginInfo.reset();
    frame::CountDownManager::Clear();
    bridge::PlatformUtil::SetInstance(nullptr);
    platform::Settings::SetCurrent(nullptr);
    platform::Random::SetCurrent(nullptr);
    platform::Files::SetAssetsPath("assets");
  }

  static platform::GameObject* Child(platform::GameObject* parent, const std::string& name,
                                     bool active = true) {
    platform::GameObject* go = platform::GameObject::Create(name, &parent->transform(), true);
    go->SetActive(active);
    return go;
  }

  // A game screen with the view manager, set up as the game screen's start does; the previous
  // one, when there is one, is destroyed first.
  reward::ViewManager* MakeScreen() {
    if (screen) platform::DestroyImmediate(screen);
    screen = platform::GameObject::Create("UIGame", &canvas->transform(), true);
    screen->SetActive(false);
    using VM = reward::ViewManager;
    Child(screen, std::string(VM::kPanelRootName));
    platform::GameObject* blocks = Child(screen, std::string(VM::kBlockRootName));
    Child(blocks, "SlotFrame")->AddComponent<platform::Image>();
    Child(blocks, "FreeSpinBg1", false);
    Child(blocks, "FreeSpinBg2", false);
    AddBlocks(blocks);
    Child(screen, std::string(VM::kGoldTargetName))->transform().SetPosition({2, 4, 0});
    goldText = Child(screen, std::string(VM::kGoldTextName))->AddComponent<platform::Text>();
    auto* vm = screen->AddComponent<VM>();
    screen->SetActive(true);
    Step();
    vm->Init();
    Step(2);
    return vm;
  }

  // Further children of the block container, made before the view manager binds the blocks.
  virtual void AddBlocks(platform::GameObject*) {}

  void Pop(bool guideShown = false) {
    frame::NamedMessageBus::Notify(game::kBubbleHitMessage, platform::Vector3{0, 0, 0}, guideShown);
  }
  // Pops until the pop counter reads `n` (no guides), letting each flight land.
  void PopTo(int n) {
    while (Data().GoldIdx() < n) {
      Pop();
      Seconds(2);
    }
  }
  void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60))); }

  static game::PlayerData& Data() { return game::PlayerData::I(); }
  static bool Shown(std::string_view panel) {
    game::PanelNode& n = game::PanelManager::GetPanel(panel, false);
    return !game::PanelManager::IsEmptyNode(n) && n.activeSelf();
  }
  // Taps a button of a shown panel.
  static void Tap(std::string_view panel, std::string_view button) {
    game::PanelNode& n = game::PanelManager::GetPanel(panel, false);
    platform::GameObject* go = n.Find(button).Target();
    ASSERT_NE(go, nullptr) << button;
    platform::Button* b = go->GetComponent<platform::Button>();
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->interactable()) << button;
    b->onClick.Invoke();
  }

  testsupport::ScopedTempDir data;
  std::shared_ptr<ScriptedRandom> rng = std::make_shared<ScriptedRandom>();
  std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
  platform::GameObject* canvas = nullptr;
  platform::GameObject* screen = nullptr;
  platform::Text* goldText = nullptr;
  Host* host = nullptr;
};

}  // namespace blockstest
