/*
 * Checks the text layer's .NET-style formatting: placeholder strings, dates and time spans, in
 * several cultures, together with the two date readers. Most tests walk a table of inputs with
 * literal expected text. Others format a value and read it back, so writer and reader must agree.
 * Results that depend on the time zone or on the present day are pinned by a scoped zone and a
 * fake clock.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "platform/core/log.h"
#include "platform/text/date_format.h"
#include "platform/text/string_format.h"
#include "support/scoped_env.h"

namespace {
using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;
using namespace platform::text;

// Shorthand for a culture by name. The lookup result is dereferenced unchecked, so the name must
// be one that Culture::Find knows.
const Culture& C(const char* name) {
  return *Culture::Find(name);
}

using testsupport::ScopedTz;

TEST(TextStringFormat, PlaceholdersFormatsAndEscapes) {
  EXPECT_EQ(StringFormat("{0} of {1}", 3, 10), "3 of 10");
  EXPECT_EQ(StringFormat("{1}{0}{1}", "a", "b"), "bab");
  EXPECT_EQ(StringFormat("{0:F2}", 2.5), "2.50");
  EXPECT_EQ(StringFormat("{0:N0} coins", 1234567), "1,234,567 coins");
  // A float prints with the fewest digits that identify it as a float. Widened to double first, it
  // would show as 0.10000000149011612.
  EXPECT_EQ(StringFormat("{0}", 0.1f), "0.1");
  EXPECT_EQ(StringFormat("{0}", 0.1), "0.1");
  EXPECT_EQ(StringFormat("{0}", 1.0 / 3.0), "0.3333333333333333");
  EXPECT_EQ(StringFormat("{0} {1}", true, std::string("txt")), "True txt");
  // Doubled braces are literal ones. In {{{0}}} the outer pairs become single braces and the inner
  // {0} is replaced, giving {7}.
  EXPECT_EQ(StringFormat("{{0}} {{{0}}}", 7), "{0} {7}");
  // The number after the comma is a minimum width: positive pads on the left, negative on the
  // right.
  EXPECT_EQ(StringFormat("[{0,5}] [{0,-5}]", 42), "[   42] [42   ]");
  // The percent sign multiplies by 100, so 0.125 becomes 12.5, and # prints a digit only where
  // there is one.
  EXPECT_EQ(StringFormat("{0:0.#%}", 0.125), "12.5%");
  EXPECT_EQ(StringFormatIn(C("pt-BR"), "{0:N2}", 1234.5), "1.234,50");
  EXPECT_EQ(StringFormat("no placeholders"), "no placeholders");
}

TEST(TextStringFormat, MalformedPlaceholdersStayAndWarnOnce) {
  platform::Log::SetEchoToStderr(false);
  platform::LogCapture log;
  EXPECT_EQ(StringFormat("{1} and {0}", "a"), "{1} and a");
  // The same format a second time: the output is the same but no further warning is logged, so the
  // formatter remembers formats between calls.
  EXPECT_EQ(StringFormat("{1} and {0}", "a"), "{1} and a");
  EXPECT_EQ(StringFormat("open {0", 1), "open {0");
  EXPECT_EQ(StringFormat("{x}", 1), "{x}");
  EXPECT_EQ(StringFormat("a } b", 1), "a } b");
  EXPECT_EQ(log.Count(platform::LogType::Warning, "{1} and {0}"), 1u);
  // Four different malformed formats were used, in five calls: the missing argument, the unclosed
  // brace, the non-numeric index and the stray closing brace.
  EXPECT_EQ(log.Count(platform::LogType::Warning), 4u);
}

TEST(TextDateFormat, InvariantAndCulturePatterns) {
  const DateTime t(2024, 5, 31, 13, 45, 7, 123);
  struct Case {
    const char* format;
    const char* culture;
    const char* expected;
  };
  // A few rows hold less obvious rules. The slash stands for the culture's date separator, so
  // ru-RU prints dots. The Thai calendar is 543 years ahead, making 2024 into 2567, yet the
  // sortable "s" format ignores the culture and keeps 2024. The percent sign in %M marks a lone
  // letter as a custom pattern, not a standard format.
  for (const Case& c : {
           Case{"", "", "05/31/2024 13:45:07"},
           Case{"G", "", "05/31/2024 13:45:07"},
           Case{"d", "", "05/31/2024"},
           Case{"yyyy-MM-dd HH:mm:ss.fff", "", "2024-05-31 13:45:07.123"},
           Case{"ddd, dd MMM yyyy", "", "Fri, 31 May 2024"},
           Case{"dddd d MMMM yy", "", "Friday 31 May 24"},
           Case{"hh:mm tt", "", "01:45 PM"},
           Case{"h:m:s t", "", "1:45:7 P"},
           Case{"s", "", "2024-05-31T13:45:07"},
           Case{"HH:mm:ss.FFFFFFF", "", "13:45:07.123"},
           Case{"'Day' d \\d %M", "", "Day 31 d 5"},
           Case{"d", "en-US", "5/31/2024"},
           Case{"d", "id-ID", "31/05/2024"},
           Case{"d", "ru-RU", "31.05.2024"},
           Case{"d", "ja-JP", "2024/05/31"},
           Case{"d", "th-TH", "31/5/2567"},
           Case{"G", "en-US", "5/31/2024 1:45:07 PM"},
           Case{"T", "id-ID", "13.45.07"},
           Case{"yyyy/MM/dd", "ru-RU", "2024.05.31"},
           Case{"s", "th-TH", "2024-05-31T13:45:07"},
       }) {
    SCOPED_TRACE(std::string(c.format) + " / " + c.culture);
    EXPECT_EQ(FormatDate(t, c.format, C(c.culture)), c.expected);
  }
  // With no fraction to show, FFF prints nothing and also takes the dot before it away.
  EXPECT_EQ(FormatDate(DateTime(2024, 5, 31, 13, 45, 7), "HH:mm:ss.FFF"), "13:45:07");
  EXPECT_EQ(FormatDate(DateTime(2024, 5, 31, 13, 45, 7, 120, DateTimeKind::Utc), "o"),
            "2024-05-31T13:45:07.1200000Z");
  ScopedTz tz("Asia/Kolkata");
  // K prints the full offset for a local time, while zz and z print only its hours. A zone with a
  // half-hour offset makes the difference visible.
  EXPECT_EQ(FormatDate(DateTime(2024, 5, 31, 13, 45, 7, 0, DateTimeKind::Local), "yyyy-MM-ddTHH:mm:ssK zz z"),
            "2024-05-31T13:45:07+05:30 +05 +5");
}

TEST(TextDateFormat, ExactParsing) {
  // Times with an offset are converted to local time, so the zone must be fixed for the expected
  // hours to hold.
  ScopedTz tz("UTC");
  EXPECT_EQ(ParseDateExact("2024-05-31 13:45:07", "yyyy-MM-dd HH:mm:ss"), DateTime(2024, 5, 31, 13, 45, 7));
  EXPECT_EQ(ParseDateExact("05/31/2024 01:45 PM", "MM/dd/yyyy hh:mm tt"), DateTime(2024, 5, 31, 13, 45, 0));
  // 12 AM is the first hour of the day, so the 12 has to become 0.
  EXPECT_EQ(ParseDateExact("12:05 AM", "hh:mm tt").value().Hour(), 0);
  EXPECT_EQ(ParseDateExact("Fri, 31 May 2024", "ddd, dd MMM yyyy"), DateTime(2024, 5, 31));
  EXPECT_EQ(ParseDateExact("31 June 2024", "dd MMMM yyyy"), std::nullopt);          // June has 30 days
  EXPECT_EQ(ParseDateExact("Thu, 31 May 2024", "ddd, dd MMM yyyy"), std::nullopt);  // wrong weekday
  // MM demands two digits, and text left over after the pattern, as in the next case, is refused
  // too.
  EXPECT_EQ(ParseDateExact("2024-5-31", "yyyy-MM-dd"), std::nullopt);
  EXPECT_EQ(ParseDateExact("2024-05-31x", "yyyy-MM-dd"), std::nullopt);
  // The digits are a decimal fraction, so .5 means 500 milliseconds, not 5.
  EXPECT_EQ(ParseDateExact("2024-05-31 13:45:07.5", "yyyy-MM-dd HH:mm:ss.FFF"),
            DateTime(2024, 5, 31, 13, 45, 7, 500));
  EXPECT_EQ(ParseDateExact("31/5/2567", "d", C("th-TH")), DateTime(2024, 5, 31));
  auto withZone = ParseDateExact("2024-05-31T13:45:07+02:00", "yyyy-MM-ddTHH:mm:sszzz");
  ASSERT_TRUE(withZone);
  EXPECT_EQ(withZone->Kind(), DateTimeKind::Local);
  // 13:45 at +02:00 is 11:45 UTC, which is local time here.
  EXPECT_EQ(*withZone, DateTime(2024, 5, 31, 11, 45, 7));
  // Everything FormatDate writes reads back.
  const DateTime t(2023, 11, 14, 22, 13, 20, 456);
  for (const char* f : {"G", "yyyy-MM-dd HH:mm:ss.fff", "dddd, dd MMMM yyyy HH:mm:ss.FFF", "s", "d"}) {
    for (const char* culture : {"", "en-US", "id-ID", "ru-RU", "th-TH", "ko-KR"}) {
      SCOPED_TRACE(std::string(f) + " / " + culture);
      auto back = ParseDateExact(FormatDate(t, f, C(culture)), f, C(culture));
      ASSERT_TRUE(back);
      // Compares the text and not the dates, because some formats drop information: "d" loses the
      // time, so the value read back differs from t although its text is the same.
      EXPECT_EQ(FormatDate(*back, f, C(culture)), FormatDate(t, f, C(culture)));
    }
  }
}

TEST(TextDateFormat, LenientReaderInCultures) {
  ScopedTz tz("UTC");
  // Text with a time but no date takes its day from this clock, so " 13:45 " reads as 1 June 2024.
  // The clock is shared by the process and is put back at the end of the test.
  platform::WallClock::SetCurrent(
      std::make_shared<platform::FakeWallClock>(DateTime(2024, 6, 1, 8, 0, 0, 0, DateTimeKind::Utc)));
  struct Case {
    const char* text;
    const char* culture;
    std::optional<DateTime> expected;
  };
  // Two-digit years are given a century: 24 becomes 2024 but 50 becomes 1950. Day and month follow
  // the culture, so 31/05/2024 is a date in id-ID and not in en-US, where there is no month 31.
  // Year-first dates are read in en-US as well.
  const std::vector<Case> cases = {
      {"5/31/2024", "en-US", DateTime(2024, 5, 31)},
      {"5/31/2024 1:45 PM", "en-US", DateTime(2024, 5, 31, 13, 45, 0)},
      {"05/31/2024 13:45:07", "", DateTime(2024, 5, 31, 13, 45, 7)},
      {"31/05/2024 13.45", "id-ID", DateTime(2024, 5, 31, 13, 45, 0)},
      {"31.05.2024", "ru-RU", DateTime(2024, 5, 31)},
      {"2024/05/31", "ja-JP", DateTime(2024, 5, 31)},
      {"2024-05-31", "en-US", DateTime(2024, 5, 31)},
      {"31/5/2567", "th-TH", DateTime(2024, 5, 31)},
      {"5/31/24", "en-US", DateTime(2024, 5, 31)},
      {"5/31/50", "en-US", DateTime(1950, 5, 31)},
      {"2024-05-31T13:45:07.25", "", DateTime(2024, 5, 31, 13, 45, 7, 250)},
      {"2024-05-31T13:45:07Z", "", DateTime(2024, 5, 31, 13, 45, 7)},
      {"2024-05-31 13:45:07 +02:00", "", DateTime(2024, 5, 31, 11, 45, 7)},
      {" 13:45 ", "", DateTime(2024, 6, 1, 13, 45, 0)},
      {"31/05/2024", "en-US", std::nullopt},
      {"2/30/2024", "en-US", std::nullopt},
      {"5/31/2024 25:00", "en-US", std::nullopt},
      {"13:45 PM x", "", std::nullopt},
      {"garbage", "", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.culture);
    EXPECT_EQ(ParseDate(c.text, C(c.culture)), c.expected);
  }
  EXPECT_EQ(ParseDate("2024-05-31T13:45:07Z")->Kind(), DateTimeKind::Local);
  EXPECT_EQ(C("id-ID").ReadDate("31/05/2024"), DateTime(2024, 5, 31));
  // MinValue stands in for "not a date": the reader returns an empty result, and value_or supplies
  // the fallback.
  EXPECT_EQ(C("en-US").ReadDate("31/05/2024").value_or(DateTime::MinValue()), DateTime::MinValue());
  // The culture's own short dates read back.
  for (const std::string& name : Culture::Names()) {
    SCOPED_TRACE(name);
    // Both 12 and 3 are valid as a month, so a culture that mixed up day and month would still
    // parse, but to 12 March, and the comparison would catch it.
    const DateTime t(2024, 12, 3);
    EXPECT_EQ(ParseDate(FormatDate(t, "d", C(name.c_str())), C(name.c_str())), t);
  }
  platform::WallClock::SetCurrent(nullptr);
}

TEST(TextDateFormat, TimeSpans) {
  struct Case {
    TimeSpan span;
    const char* format;
    const char* expected;
  };
  // One day, 2 hours, 3 minutes and 4 seconds. With three arguments, as in the first rows, the
  // numbers are hours, minutes and seconds.
  const TimeSpan dayAndABit(1, 2, 3, 4, 0);
  // Custom patterns print just the parts they name: minus five seconds as mm:ss loses its sign,
  // and 25 hours as hh:mm shows 01:00 because the day is left out. The standard formats keep both.
  // 61500 milliseconds is 1 minute and 1.5 seconds.
  for (const Case& c : {
           Case{TimeSpan(1, 2, 3), "hh\\:mm\\:ss", "01:02:03"},
           Case{TimeSpan(1, 2, 3), "", "01:02:03"},
           Case{dayAndABit, "c", "1.02:03:04"},
           Case{dayAndABit, "g", "1:2:03:04"},
           Case{dayAndABit, "G", "1:02:03:04.0000000"},
           Case{dayAndABit, "d\\.hh\\:mm", "1.02:03"},
           Case{dayAndABit, "dd' days 'h'h'", "01 days 2h"},
           Case{-TimeSpan(0, 0, 5), "c", "-00:00:05"},
           Case{-TimeSpan(0, 0, 5), "mm\\:ss", "00:05"},
           Case{TimeSpan::FromMilliseconds(61500), "c", "00:01:01.5000000"},
           Case{TimeSpan::FromMilliseconds(61500), "mm\\:ss\\.ff", "01:01.50"},
           Case{TimeSpan::FromMilliseconds(61500), "m\\:ss\\.FFF", "1:01.5"},
           Case{TimeSpan::FromMilliseconds(61500), "%s", "1"},
           Case{TimeSpan(25, 0, 0), "hh\\:mm", "01:00"},
           Case{TimeSpan::FromMilliseconds(1500), "g", "0:00:01.5"},
       }) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(FormatTimeSpan(c.span, c.format), c.expected);
  }
  EXPECT_EQ(FormatTimeSpan(TimeSpan::FromMilliseconds(1500), "g", C("pt-BR")), "0:00:01,5");
  // The smallest span is -2^63 ticks of 100 nanoseconds. Its positive counterpart does not fit in
  // a signed 64-bit integer, so formatting it by simply negating the tick count would overflow.
  EXPECT_EQ(FormatTimeSpan(TimeSpan::MinValue(), "c"), "-10675199.02:48:05.4775808");
}

}  // namespace
