/*
 * Checks the timer manager and the clock helpers under time that the tests control. The timer
 * tests step the engine and then call the manager's passes by hand, so a callback can only run
 * inside a pass. The clock tests swap in their own real-time source, settings, wall clock or time
 * zone. Those substitutes are process-wide, so each test that installs one takes it out again
 * before it ends.
 */
#include "reward/core/timer_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/settings.h"
#include "reward/core/time_mgr.h"
#include "support/engine_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using reward::TimerManager;

class TimerManagerTest : public testsupport::EngineTest {
 protected:
  // One frame as the host object runs it: the frame, then the game-time pass.
  void Frames(int n) {
    // The pass must follow the frame: callbacks then see the game time of the frame just stepped.
    for (int i = 0; i < n; ++i) {
      Step();
      timers().DoUpdate();
    }
  }
  TimerManager& timers() { return TimerManager::Instance(); }
  float Now() const { return platform::Time::time(); }
};

TEST_F(TimerManagerTest, CountsAndFirstRuns) {
  struct Case {
    const char* name;
    float interval;
    int count;
    float start;
    std::vector<float> runs;  // game times of the runs in the first 5 s
  };
  const float f = 1.0f / 60;
  // A start of 0 puts the first run one interval away, so interval 2 runs at 2 and 4. A positive
  // start is itself the time of the first run, and the interval counts from there: 0.5, 2.5, 4.5.
  // A count of 0 has no end.
  for (const Case& c : {
           Case{"once", 1, 1, 0, {1}},
           Case{"three times", 1, 3, 0, {1, 2, 3}},
           Case{"endless", 2, 0, 0, {2, 4}},
           Case{"start earlier", 2, 0, 0.5f, {0.5f, 2.5f, 4.5f}},
           Case{"negative start runs next pass", 2, 1, -1, {f}},
       }) {
    SCOPED_TRACE(c.name);
    TimerManager::Reset();
    // Game time goes on from case to case, so runs are measured from here.
    const float base = Now();
    // The manager has had no pass since Reset, so its time stamp is refreshed before anything is
    // scheduled.
    timers().UpdateTimeStamp();
    std::vector<float> runs;
    ASSERT_NE(timers().CallActionDelta([&] { runs.push_back(Now() - base); }, c.interval, c.count, c.start),
              0);
    // No case has a run due near 5 s, so rounding at the end of the window cannot change the
    // number of runs.
    Frames(5 * 60 + 1);
    // Fatal on purpose: the loop below indexes c.runs by the number of actual runs.
    ASSERT_EQ(runs.size(), c.runs.size());
    // A run can only happen on a frame, so it may come up to one frame late; the other half frame
    // covers float rounding.
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_NEAR(runs[i], c.runs[i], 1.5f * f) << i;
  }
}

TEST_F(TimerManagerTest, ZeroIntervalRunsEveryFrame) {
  int runs = 0;
  const std::int32_t endless = timers().CallActionDelta([&] { ++runs; }, 0, 0, 0);
  const std::int32_t three = timers().CallActionDelta([] {}, 0, 3, 0);
  Frames(10);
  EXPECT_EQ(runs, 10);
  // 0 means a live timer without an end, while an empty result means that the timer is gone. The
  // one with three runs used them up in the first three of the ten frames.
  EXPECT_EQ(timers().RunsLeft(endless), 0) << "an endless count never counts down, so it cannot overflow";
  EXPECT_EQ(timers().RunsLeft(three), std::nullopt);
}

TEST_F(TimerManagerTest, InvalidArgumentsAreRejected) {
  // A rejected call returns 0, logs one error and uses up no id, as the first accepted call below
  // still gets 1.
  EXPECT_EQ(timers().CallActionDelta([] {}, -1, 1, 0), 0);
  EXPECT_EQ(timers().CallActionDelta([] {}, 1, -1, 0), 0);
  EXPECT_EQ(timers().CallActionDelay([] {}, 1, 1, -1), 0);
  EXPECT_EQ(logs.Count(platform::LogType::Error), 3u);
  // Ids start at 1 and are unique across both tables.
  EXPECT_EQ(timers().CallActionDelta([] {}, 1, 1, 0), 1);
  EXPECT_EQ(timers().CallActionDelay([] {}, 1, 1, 0), 2);
}

TEST_F(TimerManagerTest, CallbacksChangingTheTablesDuringAPass) {
  std::vector<std::string> order;
  // The callback captures both ids by reference and reads them only during a pass, by which time
  // the calls below have filled them in.
  std::int32_t second = 0;
  std::int32_t self = 0;
  self = timers().CallActionDelta(
      [&] {
        order.push_back("deletes itself and the next");
        timers().DeleteTimer(self);
        // This timer is due in the same pass but must not run any more, although the pass has
        // already begun.
        timers().DeleteTimer(second);
        // A timer added during a pass waits for the next one, even with interval 0.
        timers().CallActionDelta([&] { order.push_back("added"); }, 0, 1, 0);
      },
      0, 0, 0);
  second = timers().CallActionDelta([&] { order.push_back("deleted"); }, 0, 0, 0);
  // The exception is logged and does not leave the pass.
  timers().CallActionDelta([] { throw std::runtime_error("boom"); }, 0, 2, 0);
  Frames(1);
  EXPECT_EQ(order, std::vector<std::string>{"deletes itself and the next"});
  EXPECT_TRUE(logs.Contains("boom"));
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"deletes itself and the next", "added"}));
  // The throwing timer counted its runs like any other and is gone after two.
  Frames(1);
  // Passes 1 and 2 log one error each; a third error would mean that the timer had outlived its
  // count.
  EXPECT_EQ(logs.Count(platform::LogType::Error), 2u);
}

TEST_F(TimerManagerTest, PauseFixAndCancel) {
  int paused = 0, fixed = 0, plain = 0;
  const auto p = timers().CallActionDelta([&] { ++paused; }, 0.5f, 0, 0);
  const auto x = timers().CallActionDelta([&] { ++fixed; }, 0.5f, 0, 0);
  timers().CallActionDelta([&] { ++plain; }, 0.5f, 0, 0);
  timers().PauseTimer(p);
  timers().SetFixTimerStatus(x, true);
  Frames(60);
  EXPECT_EQ(paused, 0);
  // Resumed after its due time: it runs in the next pass.
  timers().RecoverTimer(p);
  Frames(1);
  EXPECT_EQ(paused, 1);
  // Removes the timers except those marked with SetFixTimerStatus, whether or not they were paused
  // earlier.
  timers().CancelAllTime();
  EXPECT_FALSE(timers().ContainTimer(p));
  EXPECT_TRUE(timers().ContainTimer(x));
  const int plainBefore = plain;
  Frames(60);
  EXPECT_EQ(plain, plainBefore);
  // At most two runs, at 0.5 s and 1 s, fit into the 61 frames before the cancel, so a third
  // proves that the timer still runs and is not merely listed.
  EXPECT_GT(fixed, 2);

  timers().PauseTimer(999);
  timers().RecoverTimer(999);
  timers().SetFixTimerStatus(999, true);
  timers().DeleteTimer(999);  // silently ignored
  // One error each from pausing, recovering and fixing an unknown id.
  EXPECT_EQ(logs.Count(platform::LogType::Error), 3u);
}

TEST_F(TimerManagerTest, UnscaledTimersIgnoreTheTimeScale) {
  int game = 0, real = 0;
  timers().CallActionDelta([&] { ++game; }, 0.25f, 0, 0);
  timers().CallActionDelay([&] { ++real; }, 0.25f, 0, 0);
  // Game time stands still from here, so timers from CallActionDelta never come due, while those
  // from CallActionDelay go on in DoFixUpdate.
  platform::Time::SetTimeScale(0);
  for (int i = 0; i < 60; ++i) {
    Step();
    timers().DoUpdate();
    timers().DoFixUpdate();
  }
  platform::Time::SetTimeScale(1);
  EXPECT_EQ(game, 0);
  // 60 frames are 1 s and would fit four runs at 0.25 s; one is allowed to slip past the end.
  EXPECT_GE(real, 3);
}

TEST(TimeMgrFirstDayTest, ComparesDaysOfTheYear) {
  testsupport::ScopedTempDir dir;
  auto store = std::make_shared<platform::Settings>(dir / "settings.db");
  platform::Settings::SetCurrent(store);
  testsupport::ScopedTz tz("Asia/Tokyo");  // UTC+9
  // Stays 0 throughout, so the clock moves only through SyncTime.
  double real = 0;
  reward::TimeMgr::Reset();
  reward::TimeMgr::RealtimeSource() = [&] { return real; };
  reward::TimeMgr& clock = reward::TimeMgr::Instance();
  const std::int64_t first =
      platform::DateTime(2026, 3, 1, 10, 0, 0, 0, platform::DateTimeKind::Utc).ToUnixSeconds();

  EXPECT_FALSE(clock.IsFirstDay(0, 0));
  EXPECT_FALSE(clock.IsFirstDay(first, 0));  // stores the first day
  EXPECT_EQ(store->GetString(reward::TimeMgr::kFirstDayKey), std::to_string(first));
  clock.SyncTime(platform::DateTime(2026, 3, 1, 20, 0, 0));  // same UTC day, next day in Tokyo
  EXPECT_FALSE(clock.IsFirstDay(first, 0));
  // True means that the day differs from that of the first stamp. With 0 the days are taken in
  // UTC, with 1 in the device's zone: 10:00 and 20:00 UTC are both 1 March, but in Tokyo they are
  // 19:00 on 1 March and 05:00 on 2 March.
  EXPECT_TRUE(clock.IsFirstDay(first, 1));
  clock.SyncTime(platform::DateTime(2026, 3, 2, 0, 30, 0));
  EXPECT_TRUE(clock.IsFirstDay(first, 0));

  // The source above refers to a local variable and the store to a file in the temporary
  // directory, so both are replaced before either goes away.
  reward::TimeMgr::Reset();
  reward::TimeMgr::RealtimeSource() = [] { return 0.0; };
  platform::Settings::SetCurrent(nullptr);
}

TEST(TimeUtilTest, ExtremeStampsAreClampedToTheCalendar) {
  platform::Log::SetEchoToStderr(false);
  struct Case {
    std::int64_t seconds;
    int year;
  };
  // 253402300799 is the last second of the year 9999 in UTC and one more would start the year
  // 10000; -62135596800 is the first second of year 1. The 64-bit limits would overflow if they
  // were turned into ticks before being clamped.
  for (const Case& c : {Case{0, 1970}, Case{253'402'300'799, 9999}, Case{253'402'300'800, 9999},
                        Case{std::numeric_limits<std::int64_t>::max(), 9999}, Case{-62'135'596'800, 1},
                        Case{std::numeric_limits<std::int64_t>::min(), 1}}) {
    SCOPED_TRACE(c.seconds);
    platform::LogCapture logs;
    const platform::DateTime t = reward::TimeUtil::ToDateTime(c.seconds);
    EXPECT_EQ(t.Year(), c.year);
    EXPECT_GE(t.Ticks(), 0);
    EXPECT_LE(t.Ticks(), platform::DateTime::MaxTicks);
  }
  platform::Log::SetEchoToStderr(true);
}

TEST(TimeHandleTest, ParseSecondPadsSmallParts) {
  const std::pair<int, const char*> cases[] = {{605, "10:05"}, {65, "01:05"}, {599, "09:59"},
                                               {600, "10:00"}, {0, "00:00"},  {3671, "61:11"}};
  // Minutes do not roll over into hours: 3671 is 61 × 60 + 11 and gives 61:11.
  for (auto [second, text] : cases) EXPECT_EQ(reward::TimeHandle::ParseSecond(second), text) << second;
}

TEST(TimeHandleTest, StampsAreExactInstantsInTheDevicesZone) {
  struct Case {
    const char* zone;
    int localHour;  // at 12:00 UTC on 2026-07-01
  };
  // New York is UTC-5 on 1970-01-01 but UTC-4 in July: a local 1970 would put an hour in between.
  for (const Case& c : {Case{"America/Sao_Paulo", 9}, Case{"America/New_York", 8}}) {
    SCOPED_TRACE(c.zone);
    testsupport::ScopedTz tz(c.zone);
    const platform::DateTime noon(2026, 7, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc);
    auto wall = std::make_shared<platform::FakeWallClock>(noon);
    platform::WallClock::SetCurrent(wall);
    reward::TimeHandle& handle = reward::TimeHandle::Instance();
    const double utcMs = static_cast<double>(noon.ToUnixMilliseconds());
    // The same instant as noon, written in local time, so both forms must give the same stamp
    // below.
    const platform::DateTime local(2026, 7, 1, c.localHour, 0, 0, 0, platform::DateTimeKind::Local);
    EXPECT_DOUBLE_EQ(handle.GetTimestamp(), utcMs);
    EXPECT_EQ(handle.GetDateTimeByTimestamp(utcMs), local);
    EXPECT_DOUBLE_EQ(handle.GetTimeSince1970(noon), utcMs);
    EXPECT_DOUBLE_EQ(handle.GetTimeSince1970(local), utcMs);
    // The zone's wall clock, whatever the device's zone.
    EXPECT_DOUBLE_EQ(handle.GetTimeStampByZone("Asia/Tokyo"), utcMs + 9 * 3600e3);
    // Unlike GetTimestamp, this value is shifted away from the true instant: 12:00 UTC reads 08:00
    // in New York in July, so the stamp is 4 h lower.
    EXPECT_DOUBLE_EQ(handle.GetTimeStampByZone("America/New_York"), utcMs - 4 * 3600e3);
    // Created only now, so that it counts just the errors of the unknown zone.
    platform::LogCapture logs;
    EXPECT_DOUBLE_EQ(handle.GetTimeStampByZone("No/Such_Zone"), utcMs)
        << "an unknown zone gives the UTC value";
    EXPECT_EQ(logs.Count(platform::LogType::Error, "No/Such_Zone"), 1u);
    platform::WallClock::SetCurrent(nullptr);
  }
}

}  // namespace
