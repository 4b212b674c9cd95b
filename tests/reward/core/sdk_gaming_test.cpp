/*
 * Drives the reward host object from its creation, through the frames it runs, to the messages the
 * device side sends it. Each host test builds the host over a Java side that stands in for a
 * phone, steps the engine by hand, and looks at what reached the fake device, the settings or the
 * bridge ports. The host is a process-wide single object, so the fixtures install its surroundings
 * first and destroy it at the end. Two plain tests cover the clock and the Unix time conversions.
 */
#include "reward/core/sdk_gaming.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "bridge/android/platform_util_android.h"
#include "bridge/android/simulated_device.h"
#include "bridge/bridge_host.h"
#include "bridge/platform_util.h"
#include "bridge/ports.h"
#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/resources.h"
#include "platform/data/settings.h"
#include "platform/java/fake_java_side.h"
#include "platform/java/java_messages.h"
#include "platform/java/simulated_android.h"
#include "reward/core/ad_model.h"
#include "reward/core/config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/install.h"
#include "reward/core/login_info.h"
#include "reward/core/ports.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_extends_res_config.h"
#include "reward/core/time_mgr.h"
#include "reward/core/timer_manager.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using bridge::PlatformUtilAndroid;
using reward::SDKGaming;

// Cuts at each bar and keeps empty parts between bars, so "a||b" gives three parts. A bar at the
// very end adds no empty part, and an empty text gives no parts at all.
std::vector<std::string> SplitBars(const std::string& s) {
  std::vector<std::string> parts;
  std::stringstream in(s);
  for (std::string p; std::getline(in, p, '|');) parts.push_back(p);
  return parts;
}

// Gives each test an engine with the Java bridge, an assets folder of its own and the reward
// module installed. The host itself is left to the test, because creation is often the step being
// checked.
class SDKGamingTest : public testsupport::EngineTest {
 protected:
  SDKGamingTest() {
    platform::InstallJavaBridge(engine);
    platform::Files::SetAssetsPath(assets.path());
    reward::Install();
  }
  // The host outlives scene loads, so without this the next test's Create would hand back the old
  // object. This body runs before the members are destroyed, so the host still has its Java side
  // while it goes away.
  ~SDKGamingTest() override {
    if (SDKGaming::instance) platform::DestroyImmediate(&SDKGaming::instance->gameObject());
  }

  // Installs a fake Java side that has the player activity the Android bridge looks up. Call it
  // before Create, since creation already calls into the device. The fake is returned so a test
  // can script replies and count calls.
  std::shared_ptr<platform::FakeJavaSide> UseFakeDevice() {
    auto fake = std::make_shared<platform::FakeJavaSide>();
    fake->SetStatic(std::string(PlatformUtilAndroid::kPlayerActivityClassName),
                    std::string(PlatformUtilAndroid::kActivityField),
                    platform::JavaObject{std::string(PlatformUtilAndroid::kPlayerActivityClassName), 5});
    side = std::make_unique<platform::ScopedJavaSide>(fake);
    return fake;
  }

  testsupport::ScopedTempDir assets;
  // Stays empty until a test picks a Java side, and keeps that side installed until the test ends.
  std::unique_ptr<platform::ScopedJavaSide> side;
};

TEST_F(SDKGamingTest, CreationSetsInstanceBeforeStartingTheAdvertisingSide) {
  auto fake = UseFakeDevice();
  bool instanceSetAtCall = false;
  // The check has to sit inside the device call: looking after Create returns would not show
  // whether the instance was set before or after the call.
  fake->On(std::string(PlatformUtilAndroid::kUtilsClassName), "InitApplovinMax")
      .Reply([&](const platform::JavaStaticCall&) -> std::optional<platform::JavaMessage> {
        instanceSetAtCall = SDKGaming::instance.Get() != nullptr;
        return std::nullopt;
      });
  SDKGaming& host = SDKGaming::Create();
  EXPECT_EQ(&SDKGaming::Create(), &host);  // one per process
  EXPECT_EQ(SDKGaming::instance.Get(), &host);
  EXPECT_EQ(fake->CallCount("InitApplovinMax"), 1u);
  EXPECT_TRUE(instanceSetAtCall);
  EXPECT_EQ(bridge::ports::Host(), &host);

  // Every frame the host ticks the reward timers.
  int ticks = 0;
  // Five frames are stepped but three ticks expected, so this shows both that the host drives the
  // timers and that the timer stops by itself.
  reward::TimerManager::Instance().CallActionDelta([&] { ++ticks; }, 0, 3, 0);
  Step(5);
  EXPECT_EQ(ticks, 3);

  // Loading another scene must not take the host with it: the instance stays the same, and the
  // object can still be found by its name, which messages from the device depend on.
  engine.LoadScene([] { platform::GameObject::Create("Other"); });
  Step();
  EXPECT_EQ(SDKGaming::instance.Get(), &host);
  EXPECT_EQ(platform::GameObject::Find(SDKGaming::kObjectName), &host.gameObject());
}

TEST_F(SDKGamingTest, MissingDeviceClassesLeaveTheHostUsable) {
  auto fake = UseFakeDevice();
  // With the utility class gone, the calls that creation makes into it cannot be served. Create
  // must log that and still return a working host.
  fake->RemoveClass(std::string(PlatformUtilAndroid::kUtilsClassName));
  SDKGaming& host = SDKGaming::Create();
  EXPECT_EQ(SDKGaming::instance.Get(), &host);
  EXPECT_TRUE(logs.Contains("platform bridge unavailable"));
  // Messages still reach the registry.
  std::string got;
  const std::string id = host.bindCallBack([&](const std::string& s) { got = s; });
  // The message is the callback id, a bar and the payload. The callback registered under that id
  // gets just the payload, here "ok".
  host.gameObject().SendMessage("SDKCallBack", id + "|ok");
  EXPECT_EQ(got, "ok");
}

TEST_F(SDKGamingTest, DesktopLoginWithTheShippedProfileSwitchesEveryFeatureOn) {
  const char* source = std::getenv("BG_SOURCE_DIR");
  // An assertion rather than an expectation, because building a path from a null pointer on the
  // next line would be undefined.
  ASSERT_NE(source, nullptr);
  // Replaces the fixture's empty temporary folder with the real assets, so the login below runs on
  // the profile that ships.
  platform::Files::SetAssetsPath(std::filesystem::path(source) / "assets");
  side = std::make_unique<platform::ScopedJavaSide>(std::make_shared<platform::SimulatedAndroidSide>());
  bridge::InstallDesktopDevice();
  SDKGaming::Create();
  std::vector<std::string> replies;
  // The reply must not arrive inside the SDKInit call. The list is empty right after it and holds
  // one entry after one frame, so callers can finish their own setup first.
  bridge::PlatformUtil::GetInstance().SDKInit([&](const std::string& s) { replies.push_back(s); });
  EXPECT_TRUE(replies.empty());
  Step();  // the next frame
  ASSERT_EQ(replies.size(), 1u);
  // The split is at every bar, so this also relies on the login JSON holding none: a bar inside it
  // would cut the text short and the read below would fail.
  auto parts = SplitBars(replies[0]);
  ASSERT_GE(parts.size(), 2u);
  EXPECT_EQ(parts[0], "success");
  auto login = platform::json::Read<reward::LoginInfo>(parts[1]);
  ASSERT_TRUE(login.value);
  EXPECT_GE(login.value->accountDto.userId, 1);
  EXPECT_FALSE(login.value->accountDto.inviteCode.empty());
  EXPECT_EQ(login.value->accountDto.email, "");
  const reward::GameScenesMap& switches = login.value->configDto.gameScenesMap;
  std::size_t on = 0;
  // Turning the switches into JSON lets the loop visit them by name without listing them here. A
  // new switch in the profile changes the count and has to be reflected in the expected number.
  platform::json::Value doc = platform::json::ToValue(switches);
  for (const auto& [name, value] : doc.items()) on += value == 1 ? 1 : 0;
  EXPECT_EQ(on, 29u);
}

TEST_F(SDKGamingTest, BridgeReadsTheRewardState) {
  UseFakeDevice();
  // The entry for TH comes first and a blank one for MY comes last, so a share text of "jom" shows
  // that the choice goes by country and that the blank entry does not win.
  assets.Write("config/SDKExtendsResConfig.json",
               R"({"shareConfig":{"OneLinkId_Android":"L","ShareContentDefault":"play"},
                   "ShareContents":[{"CountryCode":"TH","content":"len"},{"CountryCode":"MY","content":"jom"},
                                    {"CountryCode":"MY","content":"  "}]})");
  SDKGaming::Create();

  // The clock the advertisement limits and daily counts use is the synchronised one.
  reward::TimeMgr::RealtimeSource() = [] { return 100.0; };
  // Synchronised when the realtime source says 100 s and read when it says 190.5 s, so 90.5 s are
  // added: 1767225600 s becomes 1767225690500 ms.
  reward::TimeMgr::Instance().SyncTime(std::int64_t{1'767'225'600});
  reward::TimeMgr::RealtimeSource() = [] { return 190.5; };
  EXPECT_EQ(bridge::BridgeHosts::NowMs(), 1'767'225'690'500);

  // The language decides which share text is picked, so it is set before the share is prepared.
  frame::LanguageManager::Ins().ChangeLanguages(frame::ECountryCode::MY);
  EXPECT_FALSE(bridge::BridgeHosts::PrepareShare());  // no login yet
  reward::FrameConst::loginInfo.emplace();
  reward::FrameConst::loginInfo->accountDto.inviteCode = "INV7";
  auto share = bridge::BridgeHosts::PrepareShare();
  ASSERT_TRUE(share);
  EXPECT_NE(share->find(R"("ShareContent":"jom")"), std::string::npos) << *share;
  EXPECT_NE(share->find(R"("inviteCode":"INV7")"), std::string::npos) << *share;
  // Preparing the share also writes the invite code into the shared configuration object, not just
  // into the returned text.
  EXPECT_EQ(reward::SDKExtendsResConfig::Instance()->shareConfig.inviteCode, "INV7");

  // The rating link opens the core's dialog (its rules are the rate view's tests).
  EXPECT_TRUE(bridge::ports::ShowRateView.IsSet());
}

// The banner needs three things at once: a port to activate it, a configured home placement, and a
// message naming that same placement. Each of the first three cases takes one of them away.
TEST_F(SDKGamingTest, ReadinessActivatesTheHomeBannerOnlyForTheHomePlacement) {
  UseFakeDevice();
  SDKGaming& host = SDKGaming::Create();
  struct Case {
    const char* name;
    bool banner;
    std::optional<std::string> home;
    std::string message;
    bool activated;
  };
  for (const Case& c : {
           Case{"no banner", false, "P1", "P1", false},
           Case{"no configuration", true, std::nullopt, "P1", false},
           Case{"other placement", true, "P1", "P2", false},
           Case{"home placement", true, "P1", "P1", true},
       }) {
    SCOPED_TRACE(c.name);
    platform::GameObject* banner = platform::GameObject::Create("Banner");
    banner->SetActive(false);
    if (c.banner) {
      // The port captures this round's banner by pointer, so it is set again or reset in every
      // round, before the message is sent.
      reward::ports::ActivateBanner.Set([banner] { banner->SetActive(true); });
    } else {
      reward::ports::ActivateBanner.Reset();
    }
    // Drops the home placement left by the previous case. Otherwise the case without a
    // configuration would still find "P1".
    reward::ConfigManager::Reset();
    if (c.home) {
      reward::OKSpinPlacement home;
      home.Placement = *c.home;
      reward::ConfigManager::Instance().homeItem = home;
    }
    host.gameObject().SendMessage("OnOkSpinReady", c.message);
    EXPECT_EQ(banner->activeSelf(), c.activated);
    platform::DestroyImmediate(banner);
  }
  // The last case leaves a port that points at a banner already destroyed, so it must not outlive
  // the test.
  reward::ports::ActivateBanner.Reset();
}

// A failed load must not be remembered as the final answer: the first request gives null and logs
// it, and a later one finds the file written in between.
TEST_F(SDKGamingTest, ExtensionsAssetMissingIsLoggedAndTriedAgain) {
  EXPECT_EQ(reward::SDKExtendsResConfig::Instance(), nullptr);
  EXPECT_TRUE(logs.Contains("extensions configuration asset missing"));
  assets.Write("config/SDKExtendsResConfig.json", R"({"shareConfig":{"OneLinkId":"X"}})");
  // The resource cache is emptied before the retry, so the test does not claim that a retry works
  // while the cache is kept.
  platform::Resources::ClearCache();
  ASSERT_NE(reward::SDKExtendsResConfig::Instance(), nullptr);
  EXPECT_EQ(reward::SDKExtendsResConfig::Instance()->shareConfig.OneLinkId, "X");
}

TEST(TimeMgrTest, ClockFollowsTheLastSynchronisation) {
  double real = 5;
  // The clock is shared by the whole process, so a synchronisation made by an earlier test is
  // forgotten first.
  reward::TimeMgr::Reset();
  reward::TimeMgr::RealtimeSource() = [&] { return real; };
  reward::TimeMgr& clock = reward::TimeMgr::Instance();
  // Before any synchronisation it counts from the zero date.
  EXPECT_EQ(clock.NowTime(), platform::DateTime().AddSeconds(5));
  // Synchronised at a realtime of 5 s and read at 95 s, so 90 s are added to 1700000000 s, which
  // is 1700000090000 ms.
  clock.SyncTime(std::int64_t{1'700'000'000});
  real = 95;
  EXPECT_EQ(reward::TimeUtil::ToTimeStamp(clock.NowTime()), 1'700'000'090'000);
  // A second synchronisation replaces the first. It is made at 95 s and read at 155 s, so 23:59:00
  // plus 60 s crosses midnight into the last day of a 365-day year.
  clock.SyncTime(platform::DateTime(2026, 12, 30, 23, 59, 0));
  real = 155;
  EXPECT_EQ(clock.NowTime(), platform::DateTime(2026, 12, 31, 0, 0, 0));
  EXPECT_EQ(clock.NowTime().DayOfYear(), 365);
  reward::TimeMgr::Reset();
  // The source set above refers to a local variable, so it must be replaced before the test
  // returns.
  reward::TimeMgr::RealtimeSource() = [] { return 0.0; };
}

// Each pair is checked in both directions. The negative case, one day before 1970, guards against
// treating times before the epoch as invalid.
TEST(TimeUtilTest, ConvertsUnixTimes) {
  struct Case {
    std::int64_t seconds;
    platform::DateTime date;
  };
  for (const Case& c :
       {Case{0, platform::DateTime(1970, 1, 1)}, Case{-86400, platform::DateTime(1969, 12, 31)},
        Case{1'767'225'600, platform::DateTime(2026, 1, 1)}}) {
    EXPECT_EQ(reward::TimeUtil::ToDateTime(c.seconds), c.date);
    EXPECT_EQ(reward::TimeUtil::ToTimeStamp(c.date), c.seconds * 1000);
  }
  // The fraction of a millisecond is dropped.
  EXPECT_EQ(reward::TimeUtil::ToTimeStamp(platform::DateTime(platform::DateTime::UnixEpochTicks + 15'000)),
            1);
}

// Adds a settings file and a wall clock the test moves by hand, for what the host stores and
// reports while it runs.
class SDKGamingLoopTest : public SDKGamingTest {
 protected:
  SDKGamingLoopTest() {
    platform::Settings::SetCurrent(store);
    platform::WallClock::SetCurrent(wall);
  }
  // Runs before the base destructor, so the store and the clock are already detached when the host
  // is destroyed.
  ~SDKGamingLoopTest() override {
    platform::WallClock::SetCurrent(nullptr);
    platform::Settings::SetCurrent(nullptr);
  }
  // The online minutes reported so far, in order.
  static std::vector<std::string> Reported(const platform::FakeJavaSide& fake) {
    std::vector<std::string> minutes;
    for (const auto& call : fake.CallsTo("ReportEvent")) {
      // The check for no arguments comes first because taking the front of an empty list is
      // undefined. Other events pass through the same device method and are skipped by name.
      if (call.args.empty() || platform::Describe(call.args.front()).find("online_time") == std::string::npos)
        continue;
      minutes.push_back(platform::Describe(call.args[1]));
    }
    return minutes;
  }
  testsupport::ScopedTempDir dir;
  // Must stay below the folder it is built from, since members are initialised in the order they
  // are declared.
  std::shared_ptr<platform::Settings> store = std::make_shared<platform::Settings>(dir / "settings.db");
  std::shared_ptr<platform::FakeWallClock> wall = std::make_shared<platform::FakeWallClock>(
      platform::DateTime(2026, 5, 4, 10, 0, 0, 0, platform::DateTimeKind::Utc));
};

TEST_F(SDKGamingLoopTest, OnlineMinutesAreReportedOnceEachAcrossLaunches) {
  auto fake = UseFakeDevice();
  // Seeding 55 s lets the first full minute come after 5 s of play, and shows that the count goes
  // on from the stored value.
  store->SetInt(SDKGaming::kOnlineSecondsKey, 55);  // an earlier launch
  SDKGaming::Create();
  const auto start =
      reward::FrameConst::ReadInvariantDate(store->GetString(reward::FrameConst::SDK_GAME_START_TIME));
  ASSERT_TRUE(start) << store->GetString(reward::FrameConst::SDK_GAME_START_TIME);
  // No frame has run and the fake clock has not moved since Create, so the ticks can be compared
  // exactly.
  EXPECT_EQ(start->Ticks(), platform::DateTime::Now().Ticks())
      << "the local time now, read back by the shared reader";
  // Sixty frames make one second, and the two extra frames keep the count clear of the boundary.
  // Stored 55 s plus 4 s gives 59 s; the next second makes 60 and reports minute 1.
  Step(60 * 4 + 2);  // 4 s: the first minute completes
  EXPECT_EQ(store->GetInt(SDKGaming::kOnlineSecondsKey), 59);
  Step(60);
  EXPECT_EQ(store->GetInt(SDKGaming::kLastReportedMinuteKey), 1);
  ASSERT_EQ(Reported(*fake).size(), 1u);
  // The quotes are part of the search, so a value such as "10" or "11" would not pass for minute
  // 1.
  EXPECT_NE(Reported(*fake)[0].find("\"1\""), std::string::npos) << Reported(*fake)[0];
  // 59 s more brings the total to about 119 s, still within minute 1. The 2 s after that pass 120
  // s and report minute 2.
  Step(60 * 59);
  EXPECT_EQ(Reported(*fake).size(), 1u);  // nothing within the minute
  Step(60 * 2);
  EXPECT_EQ(Reported(*fake).size(), 2u);
  EXPECT_EQ(store->GetInt(SDKGaming::kLastReportedMinuteKey), 2);
}

TEST_F(SDKGamingLoopTest, LeavingKeepsTheLastLeaveTime) {
  UseFakeDevice();
  SDKGaming& host = SDKGaming::Create();
  host.OnApplicationFocus(false);
  const std::string first = store->GetString(reward::FrameConst::SDK_GAME_PAUSE_TIME);
  // Moving the clock makes any new write visible: gaining focus must leave the stored time alone,
  // and losing it again must replace it.
  wall->Advance(platform::TimeSpan(0, 5, 0));
  host.OnApplicationFocus(true);
  EXPECT_EQ(store->GetString(reward::FrameConst::SDK_GAME_PAUSE_TIME), first);
  host.OnApplicationFocus(false);
  EXPECT_NE(store->GetString(reward::FrameConst::SDK_GAME_PAUSE_TIME), first);
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(reward::FrameConst::ReadInvariantDate(first));
}

TEST_F(SDKGamingLoopTest, NoNativeEntranceMeansNoTopCheck) {
  UseFakeDevice();
  SDKGaming::Create();
  // Set after Create and before the frames, so the marker text would be overwritten if a frame ran
  // the check.
  reward::AdModel::CurrentTopEntrance = "unchanged";
  Step(3);
  EXPECT_EQ(reward::AdModel::CurrentTopEntrance, "unchanged");
}

}  // namespace
