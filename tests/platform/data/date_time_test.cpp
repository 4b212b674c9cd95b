/*
 * Checks calendar dates, time spans, Unix time, the replaceable wall clock and conversions between
 * time zones. Most expected values are written as plain dates without a kind, which works because
 * equality ignores the kind; the kind is checked separately where it matters. Conversions depend
 * on state shared by the process: the local zone, which ScopedTz changes for a scope, the current
 * wall clock and the zone database folder. Tests that replace the clock or the folder put a usual
 * one back before they end, so that later tests do not read fake data.
 */
#include "platform/data/date_time.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/data/time_zone.h"
#include "support/temp_dir.h"

namespace {
using platform::DateTime;
using platform::DateTimeKind;
using platform::DayOfWeek;
using platform::TimeSpan;

using testsupport::ScopedTz;

// The Utc kind matters for conversions: the same fields without it would be read as local time by
// ToUniversalTime and ToUnixSeconds.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}

class DataDateTime : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::SetEchoToStderr(false); }
};

TEST_F(DataDateTime, TicksAndCalendarFields) {
  EXPECT_EQ(DateTime().Ticks(), 0);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  // The constructor takes whole milliseconds, and a millisecond holds 10,000 ticks. The last tick
  // of the year 9999 is thus 9,999 ticks past .999.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
  EXPECT_EQ(DateTime::MinValue().WeekDay(), DayOfWeek::Monday);

  struct Day {
    int y, m, d;
    DayOfWeek weekDay;
    int dayOfYear;
  };
  // The dates sit around leap days. 1900 is not a leap year, so March 1 is day 31 + 28 + 1 = 60;
  // 2000 is one, so the same date is day 61.
  for (const Day& c : {Day{2024, 2, 29, DayOfWeek::Thursday, 60}, Day{2023, 12, 31, DayOfWeek::Sunday, 365},
                       Day{2024, 12, 31, DayOfWeek::Tuesday, 366}, Day{2000, 3, 1, DayOfWeek::Wednesday, 61},
                       Day{1900, 3, 1, DayOfWeek::Thursday, 60}, Day{1, 1, 1, DayOfWeek::Monday, 1}}) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    DateTime t(c.y, c.m, c.d, 13, 45, 7, 891);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.m);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 7);
    EXPECT_EQ(t.Millisecond(), 891);
    EXPECT_EQ(t.WeekDay(), c.weekDay);
    EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(t.Date(), DateTime(c.y, c.m, c.d));
    // The time of day is dropped first: 13:45 on one day leads to midnight of the next, not to
    // 13:45.
    EXPECT_EQ(t.NextDate(), DateTime(c.y, c.m, c.d).AddDays(1));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 45, 7, 891));
  }
  EXPECT_FALSE(DateTime::IsValid(2023, 2, 29));
  EXPECT_TRUE(DateTime::IsValid(2000, 2, 29));
  EXPECT_FALSE(DateTime::IsValid(1900, 2, 29));
}

TEST_F(DataDateTime, AddsRoundToMillisecondsAndMonthsClampTheDay) {
  const DateTime t(2024, 1, 31, 10, 0, 0);
  EXPECT_EQ(t.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
  EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
  EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2023, 12, 15).AddMonths(1), DateTime(2024, 1, 15));
  // Thirteen months back crosses two year ends: from January 2024 past January 2023 to December
  // 2022.
  EXPECT_EQ(DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(t.AddSeconds(0.0004), t);
  // Half a millisecond rounds away from zero in both directions, so 0.0005 s adds 1 ms and -0.0005
  // s takes 1 ms off, while 0.0004 s above changes nothing.
  EXPECT_EQ(t.AddSeconds(0.0005) - t, TimeSpan::FromMilliseconds(1));
  EXPECT_EQ(t.AddSeconds(-0.0005) - t, TimeSpan::FromMilliseconds(-1));
  EXPECT_EQ(t.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
  EXPECT_EQ(t.AddHours(-10).AddMinutes(30), DateTime(2024, 1, 31, 0, 30, 0));
  EXPECT_EQ(t.AddSeconds(90).Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(Utc(2024, 1, 1).AddDays(1).Kind(), DateTimeKind::Utc);
  EXPECT_DOUBLE_EQ((DateTime(2024, 1, 2) - DateTime(2024, 1, 1, 12, 0, 0)).TotalSeconds(), 43200.0);
  // AddTicks is exact: a single tick is kept, although it is far below the millisecond that
  // AddSeconds rounds to.
  EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1).AddTicks(1));
  // The kind does not take part in comparisons.
  EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc), DateTime(2024, 1, 1, DateTimeKind::Local));
}

TEST_F(DataDateTime, OutOfRangeIsClampedAndLogged) {
  platform::LogCapture log;
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
  // A sum this large does not fit in 64-bit ticks, so the limit must be applied before the double
  // is turned into an integer; a direct conversion would be undefined in C++.
  EXPECT_EQ(DateTime::MinValue().AddSeconds(1e300), DateTime::MaxValue());
  // Fields that form no date give MinValue, unlike sums, which stop at the end they ran past. Hour
  // 24 is refused too, rather than read as midnight of the next day.
  EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
  EXPECT_EQ(DateTime(2023, 1, 1, 24, 0, 0), DateTime::MinValue());
  // One error for each of the six expectations above. Building MinValue and MaxValue themselves
  // must log nothing, or the count would be higher.
  EXPECT_EQ(log.Count(platform::LogType::Error), 6u);
}

TEST_F(DataDateTime, UnixSecondsAndMilliseconds) {
  EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime::UnixEpoch());
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
  const DateTime t = DateTime::FromUnixMilliseconds(1700000000123);
  EXPECT_EQ(t, DateTime(2023, 11, 14, 22, 13, 20, 123));
  EXPECT_EQ(t.ToUnixMilliseconds(), 1700000000123);
  EXPECT_EQ(t.ToUnixSeconds(), 1700000000);
  // -1 ms is -0.001 s. Plain integer division would cut this to 0 and place the moment after the
  // epoch.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixSeconds(), -1);  // rounded down
  EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixMilliseconds(), -1);
  {
    // Jakarta is 7 hours ahead of UTC, so 07:00 there is the epoch itself.
    ScopedTz tz("Asia/Jakarta");
    // Local and unspecified values count from local time.
    EXPECT_EQ(DateTime(1970, 1, 1, 7, 0, 0, 0, DateTimeKind::Local).ToUnixSeconds(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1, 7, 0, 0).ToUnixSeconds(), 0);
  }
}

TEST_F(DataDateTime, LocalTimeFollowsTzWithTheOffsetAtThatDate) {
  ScopedTz tz("Europe/Berlin");
  // The offset comes from the date being converted, not from today: Berlin is 2 hours ahead in
  // July and 1 hour ahead in January.
  EXPECT_EQ(Utc(2024, 7, 1, 12).ToLocalTime(), DateTime(2024, 7, 1, 14, 0, 0));
  EXPECT_EQ(Utc(2024, 7, 1, 12).ToLocalTime().Kind(), DateTimeKind::Local);
  EXPECT_EQ(Utc(2024, 1, 1, 12).ToLocalTime(), DateTime(2024, 1, 1, 13, 0, 0));
  EXPECT_EQ(DateTime(2024, 7, 1, 14, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(), Utc(2024, 7, 1, 12));
  // Unspecified reads as local going to UTC, and as UTC going to local.
  EXPECT_EQ(DateTime(2024, 1, 1, 13, 0, 0).ToUniversalTime(), Utc(2024, 1, 1, 12));
  EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0).ToLocalTime(), DateTime(2024, 1, 1, 13, 0, 0));
  // Repeated hour when clocks go back: the standard-time reading.
  EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0, 0, DateTimeKind::Local).ToUniversalTime(),
            Utc(2024, 10, 27, 1, 30));
  // Skipped hour when clocks go forward: after the gap.
  EXPECT_EQ(DateTime(2024, 3, 31, 2, 30, 0, 0, DateTimeKind::Local).ToUniversalTime(),
            Utc(2024, 3, 31, 1, 30));
  EXPECT_EQ(Utc(2024, 7, 1).LocalUtcOffset(), TimeSpan(2, 0, 0));
  EXPECT_EQ(Utc(2024, 12, 1).LocalUtcOffset(), TimeSpan(1, 0, 0));
  {
    ScopedTz other("America/Sao_Paulo");  // re-read on the next conversion
    EXPECT_EQ(Utc(2024, 7, 1, 12).ToLocalTime(), DateTime(2024, 7, 1, 9, 0, 0));
  }
  // The inner scope has ended, so Berlin applies again: 12 + 2 = 14. A zone kept from the inner
  // scope would give 9.
  EXPECT_EQ(Utc(2024, 7, 1, 12).ToLocalTime().Hour(), 14);
}

TEST_F(DataDateTime, FakeWallClockDrivesNowAndToday) {
  ScopedTz tz("Asia/Jakarta");
  // Chosen so that the local and UTC dates differ: 20:30 UTC on May 31 is already 03:30 on June 1
  // in Jakarta. Today must follow the local date.
  auto clock = std::make_shared<platform::FakeWallClock>(Utc(2024, 5, 31, 20, 30));
  platform::WallClock::SetCurrent(clock);
  EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 5, 31, 20, 30));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 1, 3, 30, 0));
  EXPECT_EQ(DateTime::Today(), DateTime(2024, 6, 1));
  EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
  clock->Advance(TimeSpan::FromHours(1.25));
  EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 5, 31, 21, 45));
  // A local time is converted before it is stored: 07:00 in Jakarta sets the clock to midnight
  // UTC.
  clock->Set(DateTime(2024, 1, 1, 7, 0, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 1, 1));
  // The current clock is shared by the process; left in place, the fake would go on supplying the
  // time to later tests.
  platform::WallClock::SetCurrent(nullptr);
  // The system clock again: within a day of the fake is impossible here, so just check the year.
  EXPECT_GE(DateTime::UtcNow().Year(), 2024);
}

TEST_F(DataDateTime, TimeSpanComponentsAndTotals) {
  const TimeSpan s(1, 2, 3, 4, 567);
  EXPECT_EQ(s.Days(), 1);
  EXPECT_EQ(s.Hours(), 2);
  EXPECT_EQ(s.Minutes(), 3);
  EXPECT_EQ(s.Seconds(), 4);
  EXPECT_EQ(s.Milliseconds(), 567);
  EXPECT_DOUBLE_EQ(s.TotalSeconds(), 93784.567);
  // Components carry the sign of the whole span, so hours run from -23 to 23. Duration drops the
  // sign.
  EXPECT_EQ((-s).Hours(), -2);
  EXPECT_EQ((-s).Duration(), s);
  // 1.0005 s is 1000.5 ms, and the half goes away from zero: 1001 here and -1001 for the negative
  // value.
  EXPECT_EQ(TimeSpan::FromSeconds(1.0005), TimeSpan::FromMilliseconds(1001));
  EXPECT_EQ(TimeSpan::FromSeconds(-1.0005), TimeSpan::FromMilliseconds(-1001));
  EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan(12, 0, 0));
  EXPECT_EQ(TimeSpan::FromSeconds(1e300), TimeSpan::MaxValue());
}

// ---- IANA zones -------------------------------------------------------------------------------

TEST_F(DataDateTime, ZonesFromTheSystemDatabase) {
  struct Case {
    const char* zone;
    DateTime utc;
    DateTime wall;
  };
  const std::vector<Case> cases = {
      {"Europe/Berlin", Utc(2024, 7, 1, 12), DateTime(2024, 7, 1, 14, 0, 0)},
      {"Europe/Berlin", Utc(2024, 1, 1, 12), DateTime(2024, 1, 1, 13, 0, 0)},
      {"Asia/Jakarta", Utc(2024, 7, 1, 12), DateTime(2024, 7, 1, 19, 0, 0)},
      {"America/New_York", Utc(2024, 1, 15, 12), DateTime(2024, 1, 15, 7, 0, 0)},
      {"America/New_York", Utc(2024, 7, 15, 12), DateTime(2024, 7, 15, 8, 0, 0)},
      // Far beyond the table: the zone's continuing rule.
      {"America/New_York", Utc(2100, 7, 15, 12), DateTime(2100, 7, 15, 8, 0, 0)},
      {"Australia/Sydney", Utc(2100, 1, 10, 12), DateTime(2100, 1, 10, 23, 0, 0)},
      {"Australia/Sydney", Utc(2100, 7, 10, 12), DateTime(2100, 7, 10, 22, 0, 0)},
      {"Asia/Kolkata", Utc(2024, 7, 1, 12), DateTime(2024, 7, 1, 17, 30, 0)},
      {"UTC", Utc(2024, 7, 1, 12), DateTime(2024, 7, 1, 12, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.utc.Year()));
    auto wall = platform::ConvertTimeToZone(c.utc, c.zone);
    // Stops the test here on an unknown zone, since the lines below read the value inside the
    // optional.
    ASSERT_TRUE(wall.has_value());
    EXPECT_EQ(*wall, c.wall);
    // Wall time in a named zone is neither UTC nor this machine's local time, so it carries no
    // kind.
    EXPECT_EQ(wall->Kind(), DateTimeKind::Unspecified);
  }
  {
    // A local input goes through UTC first: 14:00 in Berlin is 12:00 UTC, which is 21:00 in Tokyo.
    ScopedTz tz("Europe/Berlin");
    EXPECT_EQ(
        platform::ConvertTimeToZone(DateTime(2024, 7, 1, 14, 0, 0, 0, DateTimeKind::Local), "Asia/Tokyo"),
        DateTime(2024, 7, 1, 21, 0, 0));
  }
  // Zone names are paths below the database folder, so names that are absolute, climb with "..",
  // or have empty parts or a line break must find nothing. The last one is refused although it
  // would lead to an existing zone.
  for (const char* bad : {"Mars/Base", "../../etc/passwd", "/etc/passwd", "Europe//Berlin", "Europe/", "",
                          "Europe/Berlin\n", "Asia/../Asia/Tokyo"}) {
    EXPECT_EQ(platform::TimeZone::Find(bad), nullptr) << bad;
  }
}

// A TZif file with no transitions, only its continuing rule, so the rule arithmetic is tested
// whatever the system's database holds.
std::string RuleOnlyZone(const std::string& rule) {
  // The header is 44 bytes: the format name with its version digit, 15 unused bytes, then six
  // counts of 4 bytes each.
  std::string header("TZif2", 5);
  header += std::string(15, '\0');
  // Numbers in the format are big-endian, so the highest byte is written first whatever the
  // machine's own order.
  auto be32 = [](std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
    return s;
  };
  // The last two counts declare one time type and 4 bytes of abbreviations. The zeros before them
  // include the number of transitions, and the block below must match these counts exactly.
  header += be32(0) + be32(0) + be32(0) + be32(0) + be32(1) + be32(4);
  // The single type: -18000 s, or 5 hours behind UTC, no daylight saving, and an abbreviation
  // starting at index 0. The length 4 takes in the zero byte that ends "EST".
  std::string block = be32(static_cast<std::uint32_t>(-18000)) + std::string(1, '\0') + std::string(1, '\0') +
                      std::string("EST", 4);
  // Version 2 files hold the header and data twice, first with 32-bit and then with 64-bit times.
  // With no transitions both copies are the same bytes. The rule follows between two line breaks.
  return header + block + header + block + "\n" + rule + "\n";
}

TEST_F(DataDateTime, ZoneRulesPastTheTable) {
  testsupport::ScopedTempDir dir;
  std::filesystem::create_directories(dir / "Test");
  auto write = [&](const std::string& name, const std::string& rule) {
    std::ofstream(dir / name, std::ios::binary) << RuleOnlyZone(rule);
  };
  write("Test/Eastern", "EST5EDT,M3.2.0,M11.1.0");
  // Offsets in these rules count westward, so -10 means 10 hours ahead of UTC. Summer time starts
  // in October and ends in April, so it runs across the new year.
  write("Test/South", "<+10>-10<+11>,M10.1.0,M4.1.0/3");
  write("Test/Half", "<+0530>-5:30");
  write("Test/Julian", "AAA3BBB,J60/0,J300/0");
  write("Test/Broken", "not a rule");
  platform::TimeZone::SetDatabaseFolder(dir.path());
  platform::LogCapture log;
  auto offset = [](const char* zone, DateTime utc) {
    // 999 stands for a zone that was not found; no real offset comes near it, so the comparison
    // fails visibly.
    auto z = platform::TimeZone::Find(zone);
    return z ? z->OffsetAt(utc).TotalHours() : 999.0;
  };
  EXPECT_EQ(offset("Test/Eastern", Utc(2031, 3, 9, 6, 59)), -5);  // 01:59 EST, second Sunday of March
  EXPECT_EQ(offset("Test/Eastern", Utc(2031, 3, 9, 7, 0)), -4);   // 02:00 EST becomes 03:00 EDT
  // The end of summer time is given in summer time: 02:00 at 4 hours behind is 06:00 UTC, so 05:59
  // still has the old offset.
  EXPECT_EQ(offset("Test/Eastern", Utc(2031, 11, 2, 5, 59)), -4);
  EXPECT_EQ(offset("Test/Eastern", Utc(2031, 11, 2, 6, 0)), -5);
  EXPECT_EQ(offset("Test/South", Utc(2031, 1, 1)), 11);
  EXPECT_EQ(offset("Test/South", Utc(2031, 6, 1)), 10);
  EXPECT_EQ(offset("Test/Half", Utc(2031, 6, 1)), 5.5);
  // Midnight at 3 hours behind UTC is 03:00 UTC, so 02:59 is the last minute before the change.
  // 2032, a leap year, must switch on March 1 as well, although that is its 61st day.
  EXPECT_EQ(offset("Test/Julian", Utc(2031, 3, 1, 2, 59)), -3);  // day 60 is March 1, also in leap years
  EXPECT_EQ(offset("Test/Julian", Utc(2032, 3, 1, 3, 0)), -2);
  // An unreadable rule leaves the table's own types in force.
  EXPECT_EQ(offset("Test/Broken", Utc(2031, 6, 1)), -5);
  EXPECT_EQ(log.Count(platform::LogType::Warning, "Test/Broken"), 1u);
  platform::TimeZone::SetDatabaseFolder("/usr/share/zoneinfo");
}

}  // namespace
