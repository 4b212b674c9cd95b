// The program's own start-up on the shipped assets, headless, against the stand-in back-end: the
// reward layer logs in over the simulated device, its configuration and custom-coin requests reach
// the back-end, the loading screen hands over to the main screen, and a level is played.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bridge/platform_util.h"
#include "frame/net/net_utils.h"
#include "game/board/bubble.h"
#include "game/board/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/platform.h"
#include "platform/ui/selectable.h"
#include "reward/core/coin_system.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "support/engine_fixture.h"
#include "support/standin_fixture.h"
#include "support/temp_dir.h"

namespace {

platform::Button* ButtonAt(std::string_view path) {
  platform::GameObject* go = platform::GameObject::Find(path);
  return go ? go->GetComponent<platform::Button>() : nullptr;
}

class DesktopGame : public bgtest::StandinTest {
 protected:
  testsupport::FreshProcessState fresh;
};

TEST_F(DesktopGame, StartsLogsInAndPlaysALevel) {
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

  // The entry configuration asks for custom coins, so the balance store fetches their total.
  const std::string entryPath = "/main" + std::string(reward::EnterSDKConfigManager::kEntryConfigPath);
  const std::string clientPath = "/main" + std::string(frame::NetUtils::kConfigPath);
  const std::string totalPath = "/main" + std::string(reward::CustomCoinModel::kTotalCoinPath);
  Backend().On("POST", entryPath, [](const standin::Request&, standin::State&) {
    return standin::Reply::Ok({{"needCustomCoin", 1}});
  });

  ASSERT_TRUE(app::StartGame());
  reward::SDKConfig::Instance().loginConfig.customHost = Backend().BaseUrl();
  engine.Step(240);
  EXPECT_TRUE(reward::FrameConst::loginInfo.has_value()) << "logged in over the simulated device";
  auto reached = [&](const std::string& path) { return !Backend().RequestsTo(path).empty(); };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(reached(entryPath) && reached(clientPath) && reached(totalPath)) &&
         std::chrono::steady_clock::now() < deadline) {
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(reached(entryPath)) << "the entry configuration was asked";
  EXPECT_TRUE(reached(clientPath)) << "the client configuration was asked";
  EXPECT_TRUE(reached(totalPath)) << "the custom-coin total was asked";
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
