/*
 * Tests the game clock, which is anchored once to a server time and from then on advances with a
 * real-time counter. The fixture replaces that counter with its own field, so a test sets the
 * server time, adds seconds to counter and reads the clock again. Day numbers change at 16:00 UTC
 * in any zone, whereas IsNextDay looks at the local date, so the two can disagree. The rest covers
 * conversions between texts, dates and time stamps, and week and month bounds.
 */
#include "frame/game_clock.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using frame::GameClock;
using platform::DateTime;
using platform::DateTimeKind;

constexpr std::int64_t kDay0 = 1614960000000;  // 2021-03-06 00:00 UTC+8

using testsupport::ScopedTz;

class GameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::SetEchoToStderr(false);
    // The lambda reads the fixture's counter at each call, so adding to that field is all a test
    // needs to let time pass.
    GameClock::SetRealtimeCounter([this] { return counter; });
  }
  void TearDown() override { platform::Log::SetEchoToStderr(true); }
  testsupport::FreshProcessState fresh;
  static std::int64_t Ms(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc).ToUnixMilliseconds();
  }

  double counter = 12.25;  // the application has run a while before the anchoring
};

TEST_F(GameClockTest, DayNumbersCountFromTheFirstDay) {
  struct Case {
    std::int64_t anchor;
    int days;
  };
  // One second before the first day must give -1, so the division rounds down; cutting toward zero
  // would give 0. The last second of the day, 86399 s in, still belongs to day 0.
  for (const Case& c :
       {Case{kDay0, 0}, Case{kDay0 - 1000, -1}, Case{kDay0 + 86400000, 1}, Case{kDay0 + 86399000, 0}}) {
    SCOPED_TRACE(c.anchor);
    GameClock::SetServerTime(c.anchor);
    EXPECT_EQ(GameClock::GetCurDays(), c.days);
  }
  GameClock::SetServerTime(kDay0 + 999);
  EXPECT_EQ(GameClock::GetRealDateTimeStamp(), kDay0 / 1000) << "milliseconds are dropped";
  // Counts the day boundaries between two stamps, not spans of 24 hours: one second across a
  // boundary gives 1, while 23 hours inside one day give 0.
  EXPECT_EQ(GameClock::GetTimeStampOffset(kDay0, kDay0 - 1000), 1);
  EXPECT_EQ(GameClock::GetTimeStampOffset(kDay0 + 23 * 3600000, kDay0), 0);
  // The clock stands on day 0 and the argument on day -3, so the difference is 3.
  EXPECT_EQ(GameClock::GetCurDaysFrom(kDay0 - 3 * 86400000), 3);
}

TEST_F(GameClockTest, TheClockFollowsTheRealTimeCounterNotTheWallClock) {
  EXPECT_EQ(GameClock::GetRealTimeStamp(), 0) << "not anchored";
  EXPECT_FALSE(GameClock::IsNextDay());
  GameClock::SetServerTime(kDay0);
  counter += 90.75;
  // The whole-second stamp cuts 90.75 s down to 90; the next check reads the same moment with its
  // fraction.
  EXPECT_EQ(GameClock::GetRealDateTimeStamp(), kDay0 / 1000 + 90);
  EXPECT_DOUBLE_EQ(GameClock::GetRealTimeStamp(), kDay0 / 1000 + 90.75);
  // Counts from the anchoring: the 12.25 s already on the counter are left out, otherwise this
  // would be 103.
  EXPECT_DOUBLE_EQ(GameClock::GetRealtimeSinceStartup(), 90.75);
}

TEST_F(GameClockTest, DaysTurnAt1600UtcInEveryZone) {
  for (const char* tz : {"UTC", "Asia/Shanghai", "America/New_York"}) {
    SCOPED_TRACE(tz);
    ScopedTz zone(tz);
    // One second before 16:00 UTC. The loop repeats it under three zones because a boundary taken
    // from local time would move with the zone.
    GameClock::SetServerTime(Ms(2024, 7, 1, 15, 59, 59));
    int before = GameClock::GetCurDays();
    counter += 1;
    EXPECT_EQ(GameClock::GetCurDays(), before + 1);
    counter -= 1;
  }
}

TEST_F(GameClockTest, IsNextDayFollowsTheLocalDateOfTheMonth) {
  ScopedTz zone("UTC");
  GameClock::SetServerTime(Ms(2024, 1, 5, 15, 0, 0));
  int days = GameClock::GetCurDays();
  // From 15:00 to 16:00 UTC.
  counter += 3600;  // 16:00 UTC: a new day number, the same local date
  EXPECT_EQ(GameClock::GetCurDays(), days + 1);
  EXPECT_FALSE(GameClock::IsNextDay());
  counter += 9 * 3600;  // 01:00 on the 6th
  EXPECT_TRUE(GameClock::IsNextDay());
  // The call above took the 6th as the new day to compare with, so asking twice reports a change
  // once.
  EXPECT_FALSE(GameClock::IsNextDay());
  counter += 30.0 * 86400;  // the 5th of February, no call in between
  EXPECT_TRUE(GameClock::IsNextDay()) << "the 6th became the 5th";
  GameClock::SetServerTime(Ms(2024, 1, 5, 12, 0, 0));
  counter += 31.0 * 86400;  // to the 5th of February
  EXPECT_FALSE(GameClock::IsNextDay()) << "only the day of the month is compared";
  // 31 days after noon it is noon again, so the minute is still 0; the 60 s added next make it
  // 12:01.
  EXPECT_FALSE(GameClock::IsNextMinute());
  counter += 60;
  EXPECT_TRUE(GameClock::IsNextMinute());
}

TEST_F(GameClockTest, IsOtherDayReplacesTheStoredMarkOnce) {
  testsupport::ScopedTempDir dir;
  platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir.path() / "settings.db"));
  GameClock::SetServerTime(Ms(2024, 3, 9, 12, 0, 0));
  // The settings start empty, so the first call finds no mark, reports another day and stores the
  // present day of the month. The second call finds that mark equal.
  EXPECT_TRUE(GameClock::IsOtherDay());
  EXPECT_FALSE(GameClock::IsOtherDay());
  EXPECT_EQ(platform::Settings::Current().GetInt(GameClock::kDayMarkKey), GameClock::GetRealDateTime().Day());
  // Lets go of the settings while the temporary folder with their file still exists.
  platform::Settings::SetCurrent(nullptr);
}

TEST_F(GameClockTest, GetTimeStampGivesTrueUtcMillisecondsInSummerTime) {
  const std::int64_t expected = Ms(2024, 7, 1, 16, 0, 0);
  {
    // Noon local time in July is 16:00 UTC. Taking the 1970 offset of five hours instead would put
    // the result one hour late, at 17:00.
    ScopedTz zone("America/New_York");  // UTC-4 in July, UTC-5 in 1970
    EXPECT_EQ(GameClock::GetTimeStamp(DateTime(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local)), expected);
    EXPECT_EQ(GameClock::GetTimeStamp(DateTime(2024, 7, 1, 16, 0, 0, 0, DateTimeKind::Utc)), expected);
    // A date of unspecified kind is taken as UTC, so it gives the same stamp as the UTC one above.
    // The text below is read as local time.
    EXPECT_EQ(GameClock::GetTimeStamp(DateTime(2024, 7, 1, 16, 0, 0, 0, DateTimeKind::Unspecified)),
              expected);
    EXPECT_EQ(GameClock::StrToTimeStamp("7/1/2024 12:00:00"), expected);
  }
  {
    ScopedTz zone("Asia/Shanghai");
    EXPECT_EQ(GameClock::GetTimeStamp(DateTime(2024, 7, 2, 0, 0, 0, 0, DateTimeKind::Local)), expected);
    // The stamp goes in as seconds in a string, hence the division by 1000, and comes back as
    // midnight local time on the 2nd.
    EXPECT_EQ(GameClock::StampToDateTime(std::to_string(expected / 1000)).Hour(), 0);
  }
}

TEST_F(GameClockTest, StrToDateReadsInvariantAndIsoDates) {
  platform::LogCapture logs;
  struct Case {
    const char* text;
    DateTime expected;
  };
  // Slashed dates are month first, so "31/12/2023" has no valid month and falls back to the
  // default DateTime, as does any text that cannot be read. Ticks are compared, which leaves the
  // kind of the result open.
  for (const Case& c :
       {Case{"7/4/2024 13:05:09", DateTime(2024, 7, 4, 13, 5, 9)}, Case{"12/31/2023", DateTime(2023, 12, 31)},
        Case{"2024-07-04", DateTime(2024, 7, 4)}, Case{"2024-07-04T13:05:09", DateTime(2024, 7, 4, 13, 5, 9)},
        Case{"", DateTime()}, Case{"tomorrow", DateTime()}, Case{"31/12/2023", DateTime()}}) {
    SCOPED_TRACE(c.text);
    DateTime got = GameClock::StrToDate(c.text);
    EXPECT_EQ(got.Ticks(), c.expected.Ticks());
  }
  EXPECT_EQ(logs.Count(platform::LogType::Log, "tomorrow"), 1u);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "31/12/2023"), 1u);
  EXPECT_EQ(logs.Records().size(), 2u) << "an empty text writes nothing";
}

TEST_F(GameClockTest, WeekAndMonthFunctions) {
  DateTime sunday(2024, 7, 7);
  DateTime monday(2024, 7, 1);
  // 7 July 2024 is a Sunday. In a week that starts on Monday it is the last day, so it leads back
  // six days to the 1st.
  EXPECT_EQ(GameClock::GetWeekFirstDayMon(sunday), "2024-07-01");
  EXPECT_EQ(GameClock::GetWeekFirstDayMon(monday), "2024-07-01");
  EXPECT_EQ(GameClock::GetWeekLastDaySun(sunday), "2024-07-07");
  EXPECT_EQ(GameClock::GetWeekLastDaySun(DateTime(2024, 7, 3)), "2024-07-07");
  // In a week that starts on Sunday, Wednesday the 3rd leads back to 30 June, across the month's
  // start, and the 15:00 is dropped.
  EXPECT_EQ(GameClock::GetWeekFirstDaySun(DateTime(2024, 7, 3, 15, 0, 0)).Ticks(),
            DateTime(2024, 6, 30).Ticks());
  EXPECT_EQ(GameClock::GetWeekLastDaySat(DateTime(2024, 7, 3)).Ticks(), DateTime(2024, 7, 6).Ticks());
  // 2024 is a leap year. The 29th is already the last day and must stay where it is.
  for (int day : {1, 15, 29}) {
    EXPECT_EQ(GameClock::GetCurrentMonthLastDay(DateTime(2024, 2, day, 9, 30, 0)).Ticks(),
              DateTime(2024, 2, 29).Ticks());
  }
}

}  // namespace
