/*
 * Checks three small in-game pieces by their recorded effects: the vibration that game::Vibrate
 * passes to the platform, and the log lines of the scene listener and the ad life logger. The
 * vibration test swaps process-wide state, the runtime platform and the current haptics, and sets
 * both again at its end. The logging test needs no such setup, because the fixture's capture
 * already collects the lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ports.h"
#include "platform/core/log.h"
#include "platform/media/haptics.h"
#include "platform/system/application.h"
#include "reward/core/scene_type.h"
#include "reward/ingame/ad_life_logger.h"
#include "reward/ingame/install.h"
#include "reward/ingame/scene_view_listener.h"
#include "reward/ingame/vibrate_util.h"
#include "support/engine_fixture.h"

namespace {

using platform::LogType;

struct SmallUtilsTest : testsupport::EngineTest {};

TEST_F(SmallUtilsTest, GameVibrationKeepsItsLengthExceptOnApplePlatforms) {
  struct Case {
    platform::RuntimePlatform platform;
    int asked;
    int vibrated;
  };
  for (const Case& c :
       {Case{platform::RuntimePlatform::Android, 25, 25},
        Case{platform::RuntimePlatform::LinuxPlayer, 200, 200},
        Case{platform::RuntimePlatform::IPhonePlayer, 25, reward::VibrateUtil::kHandheldMilliseconds},
        Case{platform::RuntimePlatform::OSXPlayer, 200, reward::VibrateUtil::kHandheldMilliseconds}}) {
    SCOPED_TRACE(std::string(platform::PlatformName(c.platform)));
    platform::Application::SetPlatformForTests(c.platform);
    auto recording = std::make_unique<platform::RecordingHaptics>();
    platform::RecordingHaptics* haptics = recording.get();
    // Ownership passes to the platform here, so the raw pointer taken just before is used only
    // within this pass, until the next recorder takes over.
    platform::SetCurrentHaptics(std::move(recording));
    reward::ingame::Install();
    game::Vibrate(c.asked);
    // The whole event list is compared, so a second vibration fails as well as a wrong length.
    const std::vector<platform::RecordingHaptics::Event> expected = {
        {platform::RecordingHaptics::Kind::Vibrate, c.vibrated}};
    EXPECT_EQ(haptics->Events(), expected);
  }
  platform::Application::SetPlatformForTests(platform::RuntimePlatform::LinuxPlayer);
  platform::SetCurrentHaptics(nullptr);
}

TEST_F(SmallUtilsTest, SceneListenerLogsOpeningAndDestructionByTheSceneName) {
  reward::SceneViewListener scene(reward::SceneType::ScratchCard);
  scene.OnShow();
  scene.OnHide();
  scene.OnFail("refused");
  // Show, hide and fail must stay silent, so this is checked before the two calls that do log.
  EXPECT_EQ(logs.Count(LogType::Log), 0u);
  scene.OnOpen();
  scene.OnDestroy();
  EXPECT_EQ(logs.Count(LogType::Log, std::string(reward::SceneViewListener::kOpenLog) + "ScratchCard"), 1u);
  EXPECT_EQ(logs.Count(LogType::Log, std::string(reward::SceneViewListener::kDestroyLog) + "ScratchCard"),
            1u);

  reward::AdLifeLogger logger("dev");
  logger.OnShow();
  logger.OnOpen();
  logger.OnFail("no fill");
  logger.OnHide();
  logger.OnDestroy();
  EXPECT_EQ(logs.Count(LogType::Log, "dev"), 5u);
  EXPECT_EQ(logs.Count(LogType::Log, "dev fail: no fill"), 1u);
}

}  // namespace
