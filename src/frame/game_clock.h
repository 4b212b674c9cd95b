#pragma once
// The game's clock: anchored once to a time stamp (the device's UTC time at reward start-up), then
// advanced by the application's real-time counter, so later changes of the device clock do not
// move it. Day numbers turn at 00:00 UTC+8 (16:00 UTC) in every zone, day 0 being 2021-03-06; the
// change detectors work on the device's local time and compare only the day of the month (or the
// minute of the hour). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/data/date_time.h"

namespace frame {

class GameClock {
 public:
  static constexpr std::int64_t kDayOffsetMs = 28800000;
  static constexpr std::int64_t kDayMs = 86400000;
  static constexpr std::int64_t kFirstDay = 18692;

  static void SetServerTime(std::int64_t serverTimeMS);
  static std::int64_t GetRealDateTimeStamp();
  // 0 while not anchored.
  static double GetRealTimeStamp();
  static platform::DateTime GetRealDateTime();
  static double GetRealtimeSinceStartup();
  static std::int32_t GetCurDays();
  static std::int32_t GetCurDaysFrom(std::int64_t tm2);
  static std::int32_t GetTimeStampOffset(std::int64_t tm1, std::int64_t tm2);
  static bool IsNextDay();
  static bool IsNextMinute();
  static bool IsOtherDay();

  // Local date and time of a whole-second stamp; a text that is not a whole number gives the
  // epoch with an error line.
  static platform::DateTime StampToDateTime(std::string_view timeStamp);
  // True milliseconds since 1970 UTC. Local dates convert with the offset in force at that date;
  // UTC and unspecified ones are taken as UTC.
  static std::int64_t GetTimeStamp(platform::DateTime dt);
  // Invariant month/day/year with an optional 24-hour time, or ISO dates; the zero date (and a game
  // log line) when unreadable, the zero date without a line when empty.
  static platform::DateTime StrToDate(std::string_view str);
  static std::int64_t StrToTimeStamp(std::string_view str);

  static std::string GetWeekFirstDayMon(platform::DateTime datetime);
  static std::string GetWeekLastDaySun(platform::DateTime datetime);
  static platform::DateTime GetWeekFirstDaySun(platform::DateTime datetime);
  static platform::DateTime GetWeekLastDaySat(platform::DateTime datetime);
  static platform::DateTime GetCurrentMonthLastDay(platform::DateTime dateTime);

  // The real-time counter in seconds; the engine's unless replaced (tests). Empty restores it.
  static void SetRealtimeCounter(std::function<double()> counter);
  // Back to not anchored, markers 0 (tests).
  static void Reset();

  static constexpr std::string_view kDayMarkKey = "GameClock.dayMark";
  static constexpr std::string_view kDatePattern = "yyyy-MM-dd";
};

}  // namespace frame
