#include <gtest/gtest.h>

#include "offdevice_support.h"

namespace bridge {
namespace {

using Events = std::vector<std::string>;
const Events kFinish{"loadShow", "rewardFinish", "close"};
const Events kLimited{"adLimit", "loadFail"};

using PlatformUtilDefaultAdTest = OffDeviceTest;

TEST_F(PlatformUtilDefaultAdTest, FirstCountedAdFinishesAtOnceAndCounts) {
  Store().SetInt(PlatformUtilDefault::kUserDailyAdNumKey, 4);
  Events events;
  util.PlayAd("p", "0", "Bottom", Recorder(events));
  EXPECT_EQ(events, kFinish);
  EXPECT_EQ(Store().GetInt(PlatformUtilDefault::kUserDailyAdNumKey), 5);
}

TEST_F(PlatformUtilDefaultAdTest, SecondAdWaitsTheRestOfTheSpacingInGameTime) {
  Events first, second;
  util.PlayAd("p", "2", "", Recorder(first));
  AdvanceLocal(5);
  util.PlayAd("p", "0", "", Recorder(second));
  EXPECT_TRUE(second.empty());
  Step(60 * 12 + 50);  // 12.8 s of game time
  EXPECT_TRUE(second.empty());
  Step(20);
  EXPECT_EQ(second, kFinish);
  EXPECT_EQ(Store().GetInt(PlatformUtilDefault::kUserDailyAdNumKey), 2);
  // The local clock moved 5 s only, so the next one waits again from the finish time.
  Events third;
  util.PlayAd("p", "0", "", Recorder(third));
  EXPECT_TRUE(third.empty());
}

TEST_F(PlatformUtilDefaultAdTest, WaitStandsStillAtTimeScaleZeroAndAdsInOneWindowFinishTogether) {
  Events first, a, b;
  util.PlayAd("p", "0", "", Recorder(first));
  AdvanceLocal(10);
  util.PlayAd("p", "0", "", Recorder(a));
  util.PlayAd("p", "2", "", Recorder(b));
  engine.time().timeScale = 0;
  Step(60 * 30);
  EXPECT_TRUE(a.empty());
  engine.time().timeScale = 1;
  Step(60 * 8 + 5);
  EXPECT_EQ(a, kFinish);
  EXPECT_EQ(b, kFinish);
  EXPECT_EQ(Store().GetInt(PlatformUtilDefault::kUserDailyAdNumKey), 3);
}

TEST_F(PlatformUtilDefaultAdTest, DailyLimitAnswersTwoLimitEventsForCountedTypesOnly) {
  struct Case {
    int limit, count;
    const char* type;
    Events events;
    int countAfter;
  } cases[] = {
      {3, 3, "0", kLimited, 3}, {3, 5, "2", kLimited, 5},
      {3, 2, "0", kFinish, 3},  {0, 50, "0", kFinish, 51},  // 0: no limit
      {3, 3, "1", kFinish, 3},                              // not counted: not limited, not counted
  };
  for (const auto& c : cases) {
    PlatformUtilDefault fresh;  // no spacing from the previous case
    Store().SetInt(PlatformUtilDefault::kDailyAdLimitKey, c.limit);
    Store().SetInt(PlatformUtilDefault::kUserDailyAdNumKey, c.count);
    Events events;
    fresh.PlayAd("p", c.type, "", Recorder(events));
    EXPECT_EQ(events, c.events) << c.limit << "/" << c.count << " type " << c.type;
    EXPECT_EQ(Store().GetInt(PlatformUtilDefault::kUserDailyAdNumKey), c.countAfter) << c.type;
  }
}

TEST_F(PlatformUtilDefaultAdTest, LimitedOrUncountedAdsDoNotMoveTheSpacing) {
  Store().SetInt(PlatformUtilDefault::kDailyAdLimitKey, 1);
  Store().SetInt(PlatformUtilDefault::kUserDailyAdNumKey, 1);
  Events limited, uncounted;
  util.PlayAd("p", "0", "", Recorder(limited));
  util.PlayAd("p", "1", "", Recorder(uncounted));
  EXPECT_EQ(uncounted, kFinish);
  Store().SetInt(PlatformUtilDefault::kDailyAdLimitKey, 0);
  Events counted;
  util.PlayAd("p", "0", "", Recorder(counted));
  EXPECT_EQ(counted, kFinish);  // no earlier counted ad, so no wait
}

TEST_F(PlatformUtilDefaultAdTest, SetAdLimitConfigTakesOverOncePerDayOrWhenTheLocalCountIsZero) {
  const std::int64_t day = 24LL * 3600 * 1000;
  struct Step {
    std::int64_t dayOffset;
    int localCountBefore;
    int limit, serverCount;
    int countAfter;
  } steps[] = {
      {0, 4, 5, 2, 2},   // new day: the server's count replaces the local one
      {0, 4, 5, 2, 4},   // same day: the local count stands
      {0, 0, 5, 2, 2},   // same day, local 0: taken over
      {0, -1, 5, 3, 3},  // below 0 as well
      {1, 9, 6, 1, 1},   // next day
  };
  const std::int64_t start = syncedMs;
  for (const auto& s : steps) {
    syncedMs = start + s.dayOffset * day;
    Store().SetInt(PlatformUtilDefault::kUserDailyAdNumKey, s.localCountBefore);
    util.SetAdLimitConfig(s.limit, s.serverCount);
    EXPECT_EQ(Store().GetInt(PlatformUtilDefault::kDailyAdLimitKey), s.limit);
    EXPECT_EQ(Store().GetInt(PlatformUtilDefault::kUserDailyAdNumKey), s.countAfter)
        << "day +" << s.dayOffset << " local " << s.localCountBefore;
  }
  EXPECT_EQ(Store().GetInt(PlatformUtilDefault::kSetAdConfigTodayKey), 2);  // 2 January
}

}  // namespace
}  // namespace bridge
