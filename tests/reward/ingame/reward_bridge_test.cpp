#include "reward/ingame/reward_bridge.h"

#include "bridge/android/simulated_device.h"
#include "reward/core/install.h"
#include "reward/core/ports.h"
#include "reward/ingame/install.h"
#include "reward/ingame/ports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/android/platform_util_android.h"
#include "bridge/bridge_host.h"
#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "frame/game_clock.h"
#include "game/ports.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/settings.h"
#include "platform/java/java_messages.h"
#include "platform/java/java_side.h"
#include "platform/java/simulated_android.h"
#include "reward/core/ad_model.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_gaming.h"
#include "reward/core/time_mgr.h"
#include "reward/core/user_score_info.h"
#include "support/engine_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using reward::RewardBridge;

// Answers the login with the text a test sets, or not at all while it is empty.
class ScriptedDevice : public bridge::PlatformUtilDefault {
 public:
  void SDKInit(bridge::TextAction callback) override {
    ++logins;
    if (!reply.empty()) callback(reply);
  }
  void RequestIDFA(bridge::TextAction) override { ++idfaRequests; }
  // Every ad answers the scripted events at once, in order.
  void PlayAd(const std::string&, const std::string& adType, const std::string&,
              bridge::TextAction callback) override {
    playedTypes.push_back(adType);
    for (const std::string& e : adEvents) callback(e);
  }

  std::string reply;
  std::vector<std::string> adEvents;
  std::vector<std::string> playedTypes;
  int logins = 0;
  int idfaRequests = 0;
};

class RewardBridgeTest : public testsupport::EngineTest {
 protected:
  RewardBridgeTest() {
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "settings.db"));
    platform::WallClock::SetCurrent(clock);
    frame::GameClock::SetRealtimeCounter([this] { return realtime; });
  }
  ~RewardBridgeTest() override {
    if (reward::SDKGaming::instance) platform::DestroyImmediate(&reward::SDKGaming::instance->gameObject());
    platform::Settings::SetCurrent(nullptr);
  }

  std::shared_ptr<ScriptedDevice> UseScriptedDevice(std::string reply) {
    auto device = std::make_shared<ScriptedDevice>();
    device->reply = std::move(reply);
    bridge::PlatformUtil::SetInstance(device);
    return device;
  }
  static std::string SuccessReply() {
    return std::string(bridge::kSuccessStatus) +
           R"(|{"accountDto":{"userId":9,"countryCode":"my","currentTimeStamp":1772359200000}})";
  }

  testsupport::ScopedTempDir dir;
  testsupport::ScopedTz tz{"UTC0"};
  std::shared_ptr<platform::FakeWallClock> clock =
      std::make_shared<platform::FakeWallClock>(DateTime(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc));
  double realtime = 50;
};

TEST_F(RewardBridgeTest, GameStartsTheRewardLayerOverTheSimulatedDevice) {
  const char* source = std::getenv("BG_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  platform::InstallJavaBridge(engine);
  platform::Files::SetAssetsPath(std::filesystem::path(source) / "assets");
  platform::Resources::ClearCache();
  bridge::PlatformUtil::SetInstance(nullptr);
  platform::ScopedJavaSide side(std::make_shared<platform::SimulatedAndroidSide>());
  bridge::InstallDesktopDevice();
  reward::Install();
  reward::ingame::Install();
  reward::SDKGaming::Create();
  ASSERT_TRUE(game::ports::InitSDK.IsSet());
  ASSERT_TRUE(game::ports::AdPlay.IsSet());

  int successes = 0;
  int fails = 0;
  bool readyDuringSuccess = true;
  game::ports::InitSDK(
      [&] {
        ++successes;
        readyDuringSuccess = RewardBridge::HasInit();
      },
      [&] { ++fails; });
  EXPECT_EQ(successes, 0);
  EXPECT_FALSE(RewardBridge::HasInit());

  Step();  // the device answers the frame after
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(fails, 0);
  EXPECT_FALSE(readyDuringSuccess);  // the flag follows the caller's action
  EXPECT_TRUE(RewardBridge::HasInit());
  EXPECT_EQ(logs.Count(platform::LogType::Log, "reward layer ready"), 1u);
  for (const auto& r : logs.Records()) {
    if (r.message.find("reward layer ready") != std::string::npos) {
      EXPECT_EQ(r.message, "RewardBridge: reward layer ready") << "names the event alone";
    }
  }
  ASSERT_TRUE(reward::FrameConst::loginInfo);
  EXPECT_EQ(reward::FrameConst::loginInfo->accountDto.countryCode, "MY");
  EXPECT_EQ(reward::FrameConst::loginInfo->accountDto.currency, "MYR");
  EXPECT_TRUE(reward::QnSDK::SceneEntrance(reward::SceneType::Slot));
  EXPECT_TRUE(logs.Contains(bridge::PlatformUtilAndroid::kRequestIdfaLog));

  Step(3);
  EXPECT_EQ(successes, 1);
}

TEST_F(RewardBridgeTest, FailedLoginLeavesTheLayerNotReady) {
  auto device = UseScriptedDevice(std::string(bridge::kFailureStatus));
  int successes = 0;
  int fails = 0;
  RewardBridge::Instance().InitSDK([&] { ++successes; }, [&] { ++fails; });
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_FALSE(RewardBridge::HasInit());
  EXPECT_EQ(logs.Count(platform::LogType::Error, "login failed"), 1u);
  EXPECT_EQ(device->idfaRequests, 0);

  // The retry starts a new login, which answers its own actions.
  device->reply = SuccessReply();
  RewardBridge::Instance().InitSDK([&] { ++successes; }, [&] { ++fails; });
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(RewardBridge::HasInit());
  EXPECT_EQ(device->logins, 2);
  EXPECT_EQ(device->idfaRequests, 1);
}

TEST_F(RewardBridgeTest, EveryStartAddsABalanceHandlerAndSetsTheCoinRate) {
  UseScriptedDevice("");  // the device never answers
  std::vector<std::pair<double, double>> reports;
  std::vector<double> rates;
  reward::ingame::ports::DiamondUpdate.Set(
      [&](double amount, double bonus) { reports.emplace_back(amount, bonus); });
  reward::ports::CurrencyMall::SetGameCoinRate.Set([&](double rate) { rates.push_back(rate); });

  RewardBridge::Instance().InitSDK(nullptr, nullptr);
  RewardBridge::Instance().InitSDK(nullptr, nullptr);
  EXPECT_EQ(rates, (std::vector<double>{10000, 10000}));
  reward::UserScoreInfo::UpdateScore(2.5, 0.5);
  EXPECT_EQ(reports, (std::vector<std::pair<double, double>>{{2.5, 0.5}, {2.5, 0.5}}));
  EXPECT_FALSE(RewardBridge::HasInit());

  // Unlinked, the reports are skipped with one line.
  reward::ingame::ports::DiamondUpdate.Reset();
  reward::ports::CurrencyMall::SetGameCoinRate.Reset();
  reward::UserScoreInfo::UpdateScore(3, 0);
  reward::UserScoreInfo::UpdateScore(4, 0);
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "balance report not linked"), 1u);
}

TEST_F(RewardBridgeTest, StartAnchorsTheGameClockAndRollsThePassedLevelsOverOnANewDay) {
  UseScriptedDevice("");
  platform::Settings& store = platform::Settings::Current();
  struct Case {
    const char* name;
    int storedDay;
    int storedLevels;
    int levelsAfter;
  };
  // 1 March 2026 is day 60.
  for (const Case& c : {Case{"same day keeps the count", 60, 5, 5}, Case{"new day starts at 0", 59, 5, 0},
                        Case{"nothing stored", 0, 0, 0}}) {
    SCOPED_TRACE(c.name);
    RewardBridge::Reset();
    store.SetInt(RewardBridge::kDayOfYearKey, c.storedDay);
    store.SetInt(RewardBridge::kLevelsTodayKey, c.storedLevels);
    reward::UserScoreInfo::SetGameLevel(7);
    RewardBridge::Instance().InitSDK(nullptr, nullptr);
    EXPECT_EQ(frame::GameClock::GetRealDateTimeStamp(), clock->UtcNow().ToUnixSeconds());
    EXPECT_EQ(RewardBridge::Instance().DayOfYear(), 60);
    EXPECT_EQ(RewardBridge::Instance().LevelsToday(), c.levelsAfter);
    EXPECT_EQ(store.GetInt(RewardBridge::kDayOfYearKey), 60);
    EXPECT_EQ(store.GetInt(RewardBridge::kLevelsTodayKey), c.levelsAfter);
    EXPECT_EQ(reward::UserScoreInfo::GameLevel(), c.storedDay == 60 ? 7 : 0);
  }
}

// The game's ad call: success when the ad closes (rewarded or not), failure only when it cannot load.
TEST_F(RewardBridgeTest, GameAdPlaysSucceedOnCloseAndFailOnLoadFailure) {
  struct Case {
    const char* name;
    std::vector<std::string> events;
    int successes;
    int fails;
  };
  for (const Case& c : {
           Case{"watched", {"loadShow", "rewardFinish", "close"}, 1, 0},
           Case{"closed early", {"loadShow", "close"}, 1, 0},
           Case{"cannot load", {"loadFail"}, 0, 1},
           Case{"still playing", {"loadShow", "playFinish"}, 0, 0},
       }) {
    SCOPED_TRACE(c.name);
    auto device = UseScriptedDevice("");
    device->adEvents = c.events;
    reward::ingame::Install();
    int successes = 0;
    int fails = 0;
    game::AdPlay(
        "revival", 2, [&] { ++successes; }, [&] { ++fails; });
    EXPECT_EQ(device->playedTypes, std::vector<std::string>{"2"});
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(fails, c.fails);
  }
}

}  // namespace
