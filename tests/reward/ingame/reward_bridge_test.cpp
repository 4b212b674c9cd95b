/*
 * Drives RewardBridge through login, balance reports, level counts, ad plays and withdrawals, with
 * a fake device and replaceable ports in place of the real services. The fixture puts a settings
 * store in a temporary directory and takes over both clocks; a test then installs a device and
 * calls InitSDK. The login reply comes back through the device's callback and decides whether
 * HasInit turns true. The bridge, the ports and the player data are shared static state, so what
 * one call leaves behind is what the next one sees.
 */
#include "reward/ingame/reward_bridge.h"

#include "bridge/android/simulated_device.h"
#include "reward/core/install.h"
#include "reward/core/ports.h"
#include "reward/ingame/install.h"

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
#include "frame/lattix/frame_message.h"
#include "frame/lattix/message_bus.h"
#include "game/ports.h"
#include "game/screens/player_data.h"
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
  // The callback runs inside this call, so a test can check its counters as soon as InitSDK
  // returns, without stepping frames. An empty reply leaves the login pending, and neither of the
  // caller's actions runs.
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

// Gives each test its own settings file, wall clock and realtime counter. The members are declared
// below the constructor but are already built when its body runs, so the body can use dir, clock
// and realtime.
class RewardBridgeTest : public testsupport::EngineTest {
 protected:
  RewardBridgeTest() {
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "settings.db"));
    platform::WallClock::SetCurrent(clock);
    // Captures this and not a copy of the number: assigning realtime in a test moves the counter
    // at once.
    frame::GameClock::SetRealtimeCounter([this] { return realtime; });
  }
  ~RewardBridgeTest() override {
    if (reward::SDKGaming::instance) platform::DestroyImmediate(&reward::SDKGaming::instance->gameObject());
    // Members are destroyed after this body, so the store is let go while the directory that holds
    // its file still exists.
    platform::Settings::SetCurrent(nullptr);
  }

  std::shared_ptr<ScriptedDevice> UseScriptedDevice(std::string reply) {
    auto device = std::make_shared<ScriptedDevice>();
    device->reply = std::move(reply);
    bridge::PlatformUtil::SetInstance(device);
    return device;
  }
  // Builds the text of a good login: the status, a bar, then JSON. The time stamp is in
  // milliseconds and equals the fake clock's start, 1 March 2026 10:00 UTC, so login and wall
  // clock agree on the day.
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
  // Starts as true so that the later false check cannot pass by default: only a success action
  // that ran and saw HasInit still false can clear it.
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
  // The count above matches part of a message. This loop takes the records that contain the text
  // and compares the whole line, so anything added to it, such as account data, would fail the
  // test.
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
  // The IDFA request follows a successful login only: the count is 0 here and 1 after the retry.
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
  std::vector<double> rates;
  std::vector<float> announced;
  reward::ports::CurrencyMall::SetGameCoinRate.Set([&](double rate) { rates.push_back(rate); });
  platform::GameObject* owner = platform::GameObject::Create("Owner");
  frame::IdMessageBus::Register(
      frame::SDKInitDiamond::Id(),
      frame::EventHandle::Closure(*owner, "init", [&](float balance) { announced.push_back(balance); }));
  const std::size_t before = reward::UserScoreInfo::balanceChanged.Count();

  RewardBridge::Instance().InitSDK(nullptr, nullptr);
  RewardBridge::Instance().InitSDK(nullptr, nullptr);
  EXPECT_EQ(rates, (std::vector<double>{10000, 10000}));
  EXPECT_EQ(reward::UserScoreInfo::balanceChanged.Count(), before + 2);
  // Both handlers report the balance: the first announces it, the second finds it equal.
  reward::UserScoreInfo::UpdateScore(2.5, 0.5);
  EXPECT_EQ(announced, (std::vector<float>{2.5f}));
  // A balance reaches the player data and the bridge while HasInit is still false: the handlers
  // are added by the start, not by the login's answer.
  EXPECT_FLOAT_EQ(game::PlayerData::I().Diamond(), 2.5f);
  EXPECT_FLOAT_EQ(game::PlayerData::I().Bonus(), 0.5f);
  EXPECT_DOUBLE_EQ(RewardBridge::Instance().Balance(), 2.5);
  EXPECT_FALSE(RewardBridge::HasInit());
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
    // Drops the bridge's state from the previous case, so that InitSDK has to work from the two
    // keys written next.
    RewardBridge::Reset();
    store.SetInt(RewardBridge::kDayOfYearKey, c.storedDay);
    store.SetInt(RewardBridge::kLevelsTodayKey, c.storedLevels);
    // A marker for the roll-over: with stored day 60 the mall's level stays 7, with 59 or 0 the
    // start sets it to 0.
    reward::UserScoreInfo::SetGameLevel(7);
    RewardBridge::Instance().InitSDK(nullptr, nullptr);
    // The anchor maps the realtime counter, here 50, onto the wall clock's Unix time.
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
    // The scripted events have all arrived by now. For "watched", rewardFinish and close both
    // came, yet success ran once; for "still playing", playFinish settles neither action.
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(fails, c.fails);
  }
}

TEST_F(RewardBridgeTest, BalanceReportsAnnounceTheFirstBalanceAndLaterIncreases) {
  platform::GameObject* owner = platform::GameObject::Create("Owner");
  std::vector<std::string> heard;
  frame::IdMessageBus::Register(frame::SDKInitDiamond::Id(),
                                frame::EventHandle::Closure(*owner, "init", [&](float balance) {
                                  heard.push_back("init " + std::to_string(static_cast<int>(balance)));
                                }));
  frame::IdMessageBus::Register(
      frame::DiamondIncreasedMessage::Id(), frame::EventHandle::Closure(*owner, "up", [&] {
        // Sent before the new balance is written.
        heard.push_back("up from " + std::to_string(static_cast<int>(game::PlayerData::I().Diamond())));
      }));
  game::PlayerData::I().SetDiamond(9);  // an earlier launch's balance
  struct Step {
    double amount;
    double bonus;
    std::vector<std::string> heard;
  };
  // The rows run in order on one bridge, each starting from the balance the one before left. From
  // 5 to 8 the increase is announced while the player data still holds 5, hence "up from 5". The
  // steps from 8 to 8 and from 8 to 3 are silent, but amount and bonus are still written.
  const Step steps[] = {
      {5, 1, {"init 5"}},  // the first report announces even a lower balance
      {8, 2, {"up from 5"}},
      {8, 3, {}},
      {3, 0, {}},
  };
  RewardBridge& bridge = RewardBridge::Instance();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.amount);
    heard.clear();
    bridge.DiamondUpdate(s.amount, s.bonus);
    EXPECT_EQ(heard, s.heard);
    EXPECT_FLOAT_EQ(game::PlayerData::I().Diamond(), static_cast<float>(s.amount));
    EXPECT_FLOAT_EQ(game::PlayerData::I().Bonus(), static_cast<float>(s.bonus));
    EXPECT_DOUBLE_EQ(bridge.Balance(), s.amount);
  }
}

TEST_F(RewardBridgeTest, APassedLevelOnANewDayCountsFromOne) {
  UseScriptedDevice("");
  platform::Settings& store = platform::Settings::Current();
  // The stored day equals the clock's day, so the start keeps the 4 and the first pass makes it 5.
  store.SetInt(RewardBridge::kDayOfYearKey, 60);
  store.SetInt(RewardBridge::kLevelsTodayKey, 4);
  RewardBridge& bridge = RewardBridge::Instance();
  bridge.InitSDK(nullptr, nullptr);
  bridge.GamePass();
  EXPECT_EQ(bridge.LevelsToday(), 5);
  EXPECT_EQ(reward::UserScoreInfo::GameLevel(), 5);

  // The next day: the roll-over tells the mall 0, the pass then 1.
  realtime += 24 * 3600;
  // Only the realtime counter moved; the fake wall clock still says 1 March. The new day therefore
  // comes from the anchored game clock: 86400 s after 1 March 10:00 is 2 March, day 61. The -1 is
  // a marker that the pass has to overwrite.
  reward::UserScoreInfo::SetGameLevel(-1);
  bridge.GamePass();
  EXPECT_EQ(bridge.DayOfYear(), 61);
  EXPECT_EQ(bridge.LevelsToday(), 1);
  EXPECT_EQ(store.GetInt(RewardBridge::kLevelsTodayKey), 1);
  EXPECT_EQ(store.GetInt(RewardBridge::kDayOfYearKey), 61);
  EXPECT_EQ(reward::UserScoreInfo::GameLevel(), 1);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "levels passed today 1"), 1u);
}

TEST_F(RewardBridgeTest, TheInvitedCountIsKeptTwoMinutesAfterASuccess) {
  int requests = 0;
  bool succeed = true;
  reward::ports::OldInvitedReqConfig.Set(
      [&](std::function<void(std::int32_t)> success, std::function<void(const std::string&)> fail) {
        ++requests;
        if (succeed) {
          success(4);
        } else {
          fail("offline");
        }
      });
  auto ask = [&] {
    // A marker that is neither 0 nor 4: it would come back if the count had not resolved by the
    // time ask returns.
    std::int32_t got = -5;
    RewardBridge::Instance().InvitedNum().Then([&](std::int32_t n) { got = n; });
    return got;
  };
  struct Step {
    double at;
    bool succeed;
    int answer;
    int requests;
  };
  // Each step builds on the time and cache left by the ones before it. The requests column is a
  // running total, so a row whose total does not grow was answered from the cache.
  const Step steps[] = {
      {50, false, 0, 1},     // a failure resolves 0
      {51, true, 4, 2},      // and the next call asks again
      {170, false, 4, 2},    // 119 s later: from the cache
      {171.5, false, 0, 3},  // 120.5 s: asked, failed
      {172, true, 4, 4},     // the failure left the cache stale
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    realtime = s.at;
    succeed = s.succeed;
    EXPECT_EQ(ask(), s.answer);
    EXPECT_EQ(requests, s.requests);
  }
  EXPECT_EQ(logs.Count(platform::LogType::Warning, "offline"), 2u);

  // Without the invitation feature the count is 0.
  reward::ports::OldInvitedReqConfig.Reset();
  // Needed because the success at 172 is still fresh: realtime has not moved, so the cached 4
  // could otherwise be the answer.
  RewardBridge::Reset();
  EXPECT_EQ(ask(), 0);
}

// A coin system by configuration row: only rows that exist reach the device.
class CoinDevice : public ScriptedDevice {
 public:
  // Keeps the system code and refuses every subtraction. The caller's fail action therefore runs
  // for a row that exists as well, and the error log and the subtracted list tell the two cases
  // apart.
  void SubUserScore(const std::string& sysCode, const std::string&, const std::string&, const std::string&,
                    bridge::TextAction callback) override {
    subtracted.push_back(sysCode);
    callback(std::string(bridge::kFailureStatus));
  }
  std::vector<std::string> subtracted;
};

TEST_F(RewardBridgeTest, WithdrawAndSubUserScoreRefuseARowThatDoesNotExist) {
  auto device = std::make_shared<CoinDevice>();
  bridge::PlatformUtil::SetInstance(device);
  auto& rows = reward::SDKConfig::Instance().currencyConfig;
  // Four rows make -1 and 4 the nearest indices outside the range, and leave 2 and 3 as real rows,
  // which matters for the malls below.
  rows.assign(4, {});
  for (int i = 0; i < 4; ++i) rows[static_cast<std::size_t>(i)].sysCode = "sys" + std::to_string(i);
  std::vector<std::string> pages;
  reward::ports::WithdrawModelOpenWithdraw.Set(
      [&](const std::string& sysCode, std::function<void(const std::string&)>) { pages.push_back(sysCode); });
  struct Case {
    int index;
    std::vector<std::string> reached;  // the withdrawal page and the device both
    int failures;
    std::size_t errors;
  };
  // Index 1 opens the page and reaches the device with sys1, and the device's refusal is the one
  // failure. For -1 and 4 the bridge itself refuses: nothing is reached, the fail action still
  // runs once, and each of the two calls logs one error.
  const Case cases[] = {{1, {"sys1"}, 1, 0}, {-1, {}, 1, 1}, {4, {}, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    pages.clear();
    device->subtracted.clear();
    logs.Clear();
    int successes = 0;
    int failures = 0;
    RewardBridge::Withdraw(c.index);
    RewardBridge::SubUserScore(
        c.index, "COIN", 5, [&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(pages, c.reached);
    EXPECT_EQ(device->subtracted, c.reached);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, c.failures);
    EXPECT_EQ(logs.Count(platform::LogType::Error, "Withdraw has no coin system"), c.errors);
    EXPECT_EQ(logs.Count(platform::LogType::Error, "SubUserScore has no coin system"), c.errors);
  }
  // 2 and 3 are the malls, whatever the rows: their models' Show, which tells an absent feature.
  std::vector<std::string> shown;
  // Only the points mall gets a hook here. Withdraw(2) calls it with a listener that is not null;
  // Withdraw(3) finds no hook and leaves a log line instead.
  reward::ports::ExtendsModelShow(reward::ExtendsSceneType::PointsMall)
      .Set([&](std::shared_ptr<reward::SDKViewLifeListener> l) { shown.push_back(l ? "points" : "none"); });
  RewardBridge::Withdraw(2);
  RewardBridge::Withdraw(3);
  EXPECT_EQ(shown, std::vector<std::string>{"points"});
  // Rows sys2 and sys3 exist, so an ordinary withdrawal would have put them here.
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(logs.Contains("QnCurrencyMallView : feature not available"));
}

TEST_F(RewardBridgeTest, IsUSDComparesTheAccountCurrencyWithTheCardCurrency) {
  EXPECT_FALSE(RewardBridge::IsUSD());
  // The lower-case row shows that the comparison ignores case. The check before the loop covers
  // the state without a login, where there is no currency and the answer is false.
  for (auto [currency, usd] : {std::pair{"USD", true}, std::pair{"usd", true}, std::pair{"MYR", false}}) {
    SCOPED_TRACE(currency);
    reward::FrameConst::loginInfo.emplace();
    reward::FrameConst::loginInfo->accountDto.currency = currency;
    EXPECT_EQ(RewardBridge::IsUSD(), usd);
  }
}

}  // namespace
