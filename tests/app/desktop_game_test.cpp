// The program's own start-up on the shipped assets, headless: the reward layer logs in over the
// simulated device, the loading screen hands over to the main screen, and a level is played.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bridge/platform_util.h"
#include "game/board/bubble.h"
#include "game/board/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/platform.h"
#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "support/standin_fixture.h"
#include "support/temp_dir.h"

namespace {

platform::Button* ButtonAt(std::string_view path) {
  platform::GameObject* go = platform::GameObject::Find(path);
  return go ? go->GetComponent<platform::Button>() : nullptr;
}

TEST(DesktopGame, StartsLogsInAndPlaysALevel) {
  const char* source = std::getenv("BG_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  testsupport::ScopedTempDir data;
  platform::Log::SetEchoToStderr(false);
  platform::LogCapture logs;
  platform::Engine engine;
  platform::PlatformOptions options;
  options.headless = true;
  options.assets = std::filesystem::path(source) / "assets";
  options.dataDir = data.path();
  options.seed = 7;
  platform::PlatformServices services(engine, options);
  bridge::PlatformUtil::SetInstance(nullptr);

  ASSERT_TRUE(app::StartGame());
  // The servers are a loopback port that refuses: the desktop stand-in is not running here.
  bgtest::RefusingPort servers;
  reward::SDKConfig::Instance().loginConfig.customHost = servers.Url("");
  engine.Step(240);
  EXPECT_TRUE(reward::FrameConst::loginInfo.has_value()) << "logged in over the simulated device";
  platform::Button* play = ButtonAt("Canvas/UIRoot/UIMain(Clone)/Play");
  ASSERT_NE(play, nullptr) << "the loading screen handed over to the main screen";
  play->onClick.Invoke();
  engine.Step(200);  // the level intro goes and taps count again

  game::GameManager* gm = game::GameManager::I();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->canTap);
  std::vector<platform::Ref<game::Bubble>> bubbles;
  for (game::Bubble* b : platform::FindObjectsOfType<game::Bubble>()) bubbles.emplace_back(b);
  ASSERT_GT(bubbles.size(), 20u);
  // Tap bubbles until one belongs to a group: its neighbours must be found at the scene's scale.
  for (std::size_t i = 0; i < 8 && gm->gameData.curScore == 0; ++i) {
    game::Bubble* b = bubbles[i].Get();
    if (!b) continue;
    if (platform::Button* button = b->GetComponent<platform::Button>()) button->onClick.Invoke();
    engine.Step(90);
  }
  EXPECT_GT(gm->gameData.curScore, 0);
  for (const auto& r : logs.Records()) EXPECT_NE(r.type, platform::LogType::Exception) << r.message;
  bridge::PlatformUtil::SetInstance(nullptr);
  platform::Log::SetEchoToStderr(true);
}

}  // namespace
