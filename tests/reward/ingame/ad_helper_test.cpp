/*
 * Drives AdHelper with a scripted device and a clock set by hand, and checks how it answers videos
 * and when skipped ones lead to an interstitial. Videos are seen in the device's list of plays;
 * interstitials and banners leave only log lines, so those are counted instead. The helper's state
 * is static: a skip count and the time of the last advertisement, both of which a shown
 * interstitial changes.
 */
#include "reward/ingame/ad_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "frame/game_clock.h"
#include "game/ports.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/settings.h"
#include "reward/core/install.h"
#include "reward/ingame/install.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using reward::AdHelper;

// Every advertisement answers the scripted events at once, in order.
class ScriptedAds : public bridge::PlatformUtilDefault {
 public:
  void PlayAd(const std::string& placement, const std::string& adType, const std::string&,
              bridge::TextAction callback) override {
    plays.push_back(placement + "/" + adType);
    // Runs inside the PlayAd call, so the tests can read an answer without stepping frames.
    for (const std::string& e : events) callback(e);
  }
  // Empty until a test fills it; a play without events is recorded but gets no answer.
  std::vector<std::string> events;
  std::vector<std::string> plays;
};

class AdHelperTest : public testsupport::EngineTest {
 protected:
  // Settings, clocks and device are in place before the two Install calls, so anything these read
  // is already the test's own.
  AdHelperTest() {
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "settings.db"));
    platform::WallClock::SetCurrent(std::make_shared<platform::FakeWallClock>(
        platform::DateTime(2026, 3, 1, 10, 0, 0, 0, platform::DateTimeKind::Utc)));
    // Reads the member at each call: assigning realtime moves the clock without any frame passing.
    frame::GameClock::SetRealtimeCounter([this] { return realtime; });
    bridge::PlatformUtil::SetInstance(device);
    reward::Install();
    reward::ingame::Install();
  }
  // The destructor body runs before the members are destroyed, so the settings are let go while
  // dir still exists.
  ~AdHelperTest() override { platform::Settings::SetCurrent(nullptr); }

  std::size_t Interstitials() const { return logs.Count(platform::LogType::Log, "AdHelper: interstitial"); }

  testsupport::ScopedTempDir dir;
  std::shared_ptr<ScriptedAds> device = std::make_shared<ScriptedAds>();
  double realtime = 100;
};

// Closing counts as watched, early or not; only a failed load fails; a play that ends with neither
// leaves the answer open.
TEST_F(AdHelperTest, VideoAnswersByHowThePlayEnded) {
  struct Case {
    const char* name;
    std::vector<std::string> events;
    // No value means the promise was not answered, which differs from an answer of false.
    std::optional<bool> result;
  };
  for (const Case& c : {
           Case{"watched", {"loadShow", "rewardFinish", "close"}, true},
           Case{"closed early", {"close"}, true},
           Case{"cannot load", {"loadFail"}, false},
           Case{"daily limit", {"adLimit", "loadFail"}, false},
           Case{"still playing", {"loadShow", "playFinish"}, std::nullopt},
       }) {
    SCOPED_TRACE(c.name);
    device->events = c.events;
    device->plays.clear();
    // Fresh for each case, so an answer from the case before cannot pass for this one.
    std::optional<bool> result;
    AdHelper::ShowVideo("slot_double").Then([&](bool watched) { result = watched; });
    EXPECT_EQ(device->plays, std::vector<std::string>{"slot_double/0"}) << "a rewarded play of the placement";
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(AdHelperTest, DeclinedVideosAskForAnInterstitialOnlyAMinuteAfterTheLastVideo) {
  device->events = {"close"};
  AdHelper::ShowVideo("bank_box");
  EXPECT_EQ(AdHelper::LastAdTime(), 100);
  // Eight skips between 100 and 135, at most 35 seconds after the video: the number of skips alone
  // does not bring an interstitial.
  for (int i = 0; i < 8; ++i) {
    realtime = 100 + i * 5;
    AdHelper::VideoSkipped(false);
  }
  EXPECT_EQ(Interstitials(), 0u);
  EXPECT_EQ(AdHelper::SkipCount(), 8);
  // 59.5 seconds after the video, just short of the minute.
  realtime = 159.5;
  AdHelper::VideoSkipped(false);
  EXPECT_EQ(Interstitials(), 0u);
  EXPECT_EQ(AdHelper::SkipCount(), 9) << "too soon: the count keeps growing";
  // 61 seconds after the video, so the tenth skip asks for the interstitial. That clears the count
  // and makes 161 the start of the next minute.
  realtime = 161;
  AdHelper::VideoSkipped(false);
  EXPECT_EQ(Interstitials(), 1u);
  EXPECT_EQ(AdHelper::SkipCount(), 0);
  EXPECT_EQ(AdHelper::LastAdTime(), 161);
  EXPECT_EQ(device->plays.size(), 1u) << "no interstitial is played on the game side";

  // Raises the count to 1 first, so the zero below can only come from the video.
  AdHelper::VideoSkipped(false);
  AdHelper::ShowVideo("bank_box");
  EXPECT_EQ(AdHelper::SkipCount(), 0) << "a video starts the count again";
}

TEST_F(AdHelperTest, RedeemedSkipsNeedFourWithoutAnyVideoShown) {
  // Below 60, so the fourth skip also shows that no minute has to pass when there was no
  // advertisement before.
  realtime = 30;
  EXPECT_EQ(AdHelper::LastAdTime(), AdHelper::kNoAdTime);
  for (int i = 0; i < 3; ++i) AdHelper::VideoSkipped(true);
  EXPECT_EQ(Interstitials(), 0u);
  AdHelper::VideoSkipped(true);
  EXPECT_EQ(Interstitials(), 1u);
  EXPECT_EQ(AdHelper::SkipCount(), 0);
  // The interstitial itself now counts as the last advertisement.
  EXPECT_EQ(AdHelper::LastAdTime(), 30);
}

TEST_F(AdHelperTest, InterstitialAndPanelBannerCallsOnlyLog) {
  std::optional<bool> result;
  // Answers true at once although nothing is played.
  AdHelper::ShowInters("menu").Then([&](bool ok) { result = ok; });
  EXPECT_EQ(result, true);
  EXPECT_EQ(Interstitials(), 1u);
  // The game calls banners through its ports; the log lines show that the calls arrive at
  // AdHelper.
  game::ports::ShowBanner();
  game::ports::HideBanner();
  EXPECT_EQ(logs.Count(platform::LogType::Log, "AdHelper: show banner"), 1u);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "AdHelper: hide banner"), 1u);
  EXPECT_TRUE(device->plays.empty());
}

}  // namespace
