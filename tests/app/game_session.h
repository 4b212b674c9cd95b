#pragma once
// The program's own start-up on the shipped assets, headless, at a chosen screen size, with helpers
// that play a level the way a player would: wait for the board, tap a group, wait for the result.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "bridge/android/simulated_device.h"
#include "bridge/platform_util.h"
#include "game/board/bubble.h"
#include "game/board/game_manager.h"
#include "game/board/ui_game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "platform/platform.h"
#include "platform/render/render.h"
#include "platform/ui/selectable.h"
#include "reward/core/sdk_config.h"
#include "support/standin_fixture.h"
#include "support/temp_dir.h"

namespace apptest {

class GameSession {
 public:
  // `dataDir`: the persistent data folder, a fresh temporary one when empty. `desktopProfile`: the
  // simulated device's profile, named in the settings before start-up (the assets' one when none).
  // `scene`: the one the start-up loads (the developer scene as the --devtools switch has it).
  explicit GameSession(int width = 1080, int height = 1920, std::uint64_t seed = 7,
                       const std::filesystem::path& dataDir = {},
                       const std::optional<std::filesystem::path>& desktopProfile = std::nullopt,
                       app::StartScene scene = app::StartScene::Game) {
    const char* source = std::getenv("BG_SOURCE_DIR");
    if (!source) ADD_FAILURE() << "BG_SOURCE_DIR is not set";
    platform::Log::SetEchoToStderr(false);
    logs_ = std::make_unique<platform::LogCapture>();
    platform::PlatformOptions options;
    options.headless = true;
    options.assets = std::filesystem::path(source ? source : ".") / "assets";
    // A child process killed mid-run removes nothing: its data folder is then its parent's.
    if (dataDir.empty()) data_.emplace();
    options.dataDir = dataDir.empty() ? data_->path() : dataDir;
    options.seed = seed;
    options.screenWidth = width;
    options.screenHeight = height;
    services_ = std::make_unique<platform::PlatformServices>(engine, options);
    bridge::PlatformUtil::SetInstance(nullptr);
    if (desktopProfile)
      platform::Settings::Current().SetString(bridge::kDesktopProfileSettingKey, desktopProfile->string());
    started = app::StartGame(scene);
    // The servers are a loopback port that refuses: the desktop stand-in is not running here.
    reward::SDKConfig::Instance().loginConfig.customHost = servers_.Url("");
  }
  ~GameSession() {
    services_.reset();
    bridge::PlatformUtil::SetInstance(nullptr);
    platform::Log::SetEchoToStderr(true);
  }

  platform::Engine engine;
  bool started = false;

  const platform::LogCapture& Logs() const { return *logs_; }
  static game::GameManager& Manager() { return *game::GameManager::I(); }

  // The active button at a scene path, or null.
  static platform::Button* ButtonAt(std::string_view path) {
    platform::GameObject* go = platform::GameObject::Find(path);
    return go && go->activeInHierarchy() ? go->GetComponent<platform::Button>() : nullptr;
  }
  static bool Shown(std::string_view path) {
    platform::GameObject* go = platform::GameObject::Find(path);
    return go && go->activeInHierarchy();
  }

  // Steps until `done` holds, at most `frames` frames; whether it held.
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.Step(1);
    }
    return done();
  }

  // Until the main screen's Play button is up, then half a second more, and the screen's picture
  // then; whether both came.
  bool ReachMain(platform::Texture& shot) {
    if (!StepUntil([] { return ButtonAt("Canvas/UIRoot/UIMain(Clone)/Play") != nullptr; }, 600)) return false;
    engine.Step(30);
    return platform::Renderer::Backend().Screenshot(shot);
  }

  // From the main screen: the level of index `index`, entered with `score`, up to the first tap.
  bool PlayFromMain(std::int32_t index, std::int32_t score) {
    if (!StepUntil([] { return ButtonAt("Canvas/UIRoot/UIMain(Clone)/Play") != nullptr; }, 600)) return false;
    engine.Step(2);  // the screen binds its buttons when it starts
    SetLevel(index, score);
    ButtonAt("Canvas/UIRoot/UIMain(Clone)/Play")->onClick.Invoke();
    return WaitForBoard(index);
  }

  // After the last level: the level of index `index`, entered with `score`, through the result
  // screen (next on a win, the revival's continue on a loss), or the pause pop-up's again while the
  // last level still runs.
  bool PlayNext(std::int32_t index, std::int32_t score) {
    engine.Step(2);  // a screen binds its buttons when it starts
    if (!Decided()) {
      game::UIGame* screen = game::UIGame::I();
      if (!screen || !screen->btnPause) return false;
      screen->btnPause->onClick.Invoke();
      if (!StepUntil([] { return ButtonAt("Canvas/UIRoot/PopupPause(Clone)/Panel/Again") != nullptr; }, 60))
        return false;
      engine.Step(2);
    }
    SetLevel(index, score);
    platform::Button* next = ButtonAt("Canvas/UIRoot/UIWin(Clone)/Panel/Next");
    if (!next) next = ButtonAt("Canvas/UIRoot/UIRevival(Clone)/Panel/Continue");
    if (!next) next = ButtonAt("Canvas/UIRoot/PopupPause(Clone)/Panel/Again");
    if (!next) return false;
    next->onClick.Invoke();
    return WaitForBoard(index);
  }

  // The groups of two or more on the board in play, each in the order the board finds it.
  static std::vector<std::vector<game::Bubble*>> Groups() {
    std::vector<std::vector<game::Bubble*>> out;
    game::UIGame* screen = game::UIGame::I();
    if (!screen) return out;
    std::set<game::Bubble*> seen;
    for (const auto& ref : screen->bubbles) {
      game::Bubble* b = ref.Get();
      if (!b || b->popping || seen.count(b)) continue;
      std::vector<game::Bubble*> group{b};
      b->CollectConnected(b->transform(), group);
      seen.insert(group.begin(), group.end());
      if (group.size() >= 2) out.push_back(std::move(group));
    }
    return out;
  }

  // Nothing of the last tap is still on its way out, and taps count.
  static bool ReadyForTap() {
    if (!Manager().canTap) return false;
    for (game::Bubble* b : platform::FindObjectsOfType<game::Bubble>()) {
      if (b->popping) return false;
    }
    return true;
  }

  static bool Decided() {
    return Shown("Canvas/UIRoot/UIWin(Clone)") || Shown("Canvas/UIRoot/UIRevival(Clone)");
  }

  // Plays the level on the board until it is decided, for at most `frames` frames; `pick` chooses
  // the group to tap among those left (null: never taps). Returns whether it was won.
  bool PlayLevel(const std::function<
                     const std::vector<game::Bubble*>*(const std::vector<std::vector<game::Bubble*>>&)>& pick,
                 int frames = 60 * 120) {
    for (int frame = 0; frame < frames && !Decided(); frame += kTapEvery) {
      if (pick && ReadyForTap()) {
        auto groups = Groups();
        if (const std::vector<game::Bubble*>* g = groups.empty() ? nullptr : pick(groups)) {
          Tap(*g->front());
        }
      }
      engine.Step(kTapEvery);
    }
    return Shown("Canvas/UIRoot/UIWin(Clone)");
  }

  static void Tap(game::Bubble& b) {
    if (platform::Button* button = b.GetComponent<platform::Button>()) button->onClick.Invoke();
  }

 private:
  static constexpr int kTapEvery = 12;  // frames between looks at the board: the heap settles a little

  static void SetLevel(std::int32_t index, std::int32_t score) {
    Manager().gameData.levelIndex = index;
    Manager().gameData.score = score;
  }

  // The new attempt's screen stands and its intro has gone.
  bool WaitForBoard(std::int32_t index) {
    return StepUntil(
        [index] {
          game::UIGame* s = game::UIGame::I();
          return s && s->levelData.level == index + 1 && !s->levelOver && Manager().canTap && !Decided();
        },
        900);
  }

  std::optional<testsupport::ScopedTempDir> data_;
  std::unique_ptr<platform::LogCapture> logs_;
  std::unique_ptr<platform::PlatformServices> services_;
  bgtest::RefusingPort servers_;
};

// The summed channels of one pixel of a screenshot.
inline int Brightness(const platform::Texture& shot, int x, int y) {
  platform::Rgba p = shot.GetPixel(x, y);
  return p.r + p.g + p.b;
}

}  // namespace apptest
