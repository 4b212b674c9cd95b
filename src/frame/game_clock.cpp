/*
 * Computes the current time as an anchor in whole seconds plus the counter's advance since
 * SetServerTime. That call has to come first: until then GetRealTimeStamp gives 0 and IsNextDay
 * and IsNextMinute give false, while the whole-second functions count from 1970. Day numbers come
 * from UTC milliseconds with a fixed shift, whereas the change checks compare markers taken from
 * the local date. The parsing, formatting and week functions work on their arguments alone.
 */
#include "frame/game_clock.h"

#include <charconv>
#include <cmath>

#include "frame/game_log.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/stored.h"
#include "platform/text/date_format.h"

namespace frame {

namespace {

// The day marker last seen by IsOtherDay.
platform::Stored<int> storedDayMark{std::string(GameClock::kDayMarkKey), 0};

// A serverSeconds of 0 doubles as the sign for not anchored; startupMoment is the counter's
// reading at the anchor.
struct ClockState {
  double serverSeconds = 0;
  double startupMoment = 0;
  std::int32_t dayMarker = 0;
  std::int32_t minuteMarker = 0;
  std::function<double()> counter;
};

ClockState& State() {
  static ClockState state;
  static platform::ResetOnUse reset;
  reset.Use([] { State() = ClockState{}; });
  return state;
}

double CounterNow() {
  ClockState& s = State();
  if (s.counter) return s.counter();
  // The engine's counter is a float, as the game reads it.
  return platform::Engine::HasCurrent() ? static_cast<double>(platform::Time::realtimeSinceStartup()) : 0.0;
}

// Drops the fraction: anchored at 10.4 with the counter at 12.3, it gives 1.
std::int64_t WholeSecondsSinceAnchor() {
  return static_cast<std::int32_t>(std::trunc(CounterNow() - State().startupMoment));
}

// The shift makes the day turn at 16:00 UTC: 57600000 + 28800000 is exactly one day, so the result
// goes from 0 to 1. The division rounds toward zero, so the shifted stamp should not be negative.
std::int64_t DayOf(std::int64_t ms) {
  return (ms + GameClock::kDayOffsetMs) / GameClock::kDayMs;
}

// The week functions rely on Sunday being 0 and Saturday 6.
int DayOfWeek(platform::DateTime d) {
  return static_cast<int>(d.WeekDay());
}

}  // namespace

void GameClock::SetServerTime(std::int64_t serverTimeMS) {
  ClockState& s = State();
  s.serverSeconds = static_cast<double>(serverTimeMS / 1000);
  // Both anchor values must be set before GetRealDateTime, which reads them. Taking the markers
  // from it keeps IsNextDay and IsNextMinute from reporting a change right after anchoring.
  s.startupMoment = CounterNow();
  platform::DateTime now = GetRealDateTime();
  s.dayMarker = now.Day();
  s.minuteMarker = now.Minute();
}

std::int64_t GameClock::GetRealDateTimeStamp() {
  return static_cast<std::int64_t>(State().serverSeconds) + WholeSecondsSinceAnchor();
}

// Keeps the fraction of a second that GetRealDateTimeStamp drops.
double GameClock::GetRealTimeStamp() {
  ClockState& s = State();
  if (s.serverSeconds == 0) return 0;
  return s.serverSeconds + (CounterNow() - s.startupMoment);
}

platform::DateTime GameClock::GetRealDateTime() {
  std::int64_t stamp = static_cast<std::int64_t>(State().serverSeconds) + WholeSecondsSinceAnchor();
  return platform::DateTime::FromUnixSeconds(stamp).ToLocalTime();
}

double GameClock::GetRealtimeSinceStartup() {
  return CounterNow() - State().startupMoment;
}

std::int32_t GameClock::GetCurDays() {
  return static_cast<std::int32_t>(DayOf(GetRealDateTimeStamp() * 1000) - kFirstDay);
}

// Takes tm2 in milliseconds; a moment on the previous day gives 1, a later day a negative number.
std::int32_t GameClock::GetCurDaysFrom(std::int64_t tm2) {
  return static_cast<std::int32_t>(DayOf(GetRealDateTimeStamp() * 1000) - DayOf(tm2));
}

std::int32_t GameClock::GetTimeStampOffset(std::int64_t tm1, std::int64_t tm2) {
  return static_cast<std::int32_t>(DayOf(tm1) - DayOf(tm2));
}

// Moves the marker when it reports, so one change is seen by one caller only.
bool GameClock::IsNextDay() {
  ClockState& s = State();
  if (s.serverSeconds == 0) return false;
  int day = GetRealDateTime().Day();
  if (day == s.dayMarker) return false;
  s.dayMarker = day;
  return true;
}

bool GameClock::IsNextMinute() {
  ClockState& s = State();
  if (s.serverSeconds == 0) return false;
  int minute = GetRealDateTime().Minute();
  if (minute == s.minuteMarker) return false;
  s.minuteMarker = minute;
  return true;
}

// Compares the stored marker with dayMarker, not with the current date, so a day that turns while
// running shows here only after IsNextDay or SetServerTime has moved the marker.
bool GameClock::IsOtherDay() {
  if (storedDayMark.Get() == State().dayMarker) return false;
  storedDayMark.Set(State().dayMarker);
  return true;
}

platform::DateTime GameClock::StampToDateTime(std::string_view timeStamp) {
  std::int64_t seconds = 0;
  const char* end = timeStamp.data() + timeStamp.size();
  auto [ptr, ec] = std::from_chars(timeStamp.data(), end, seconds);
  // The end check refuses trailing text, so "12a" is an error rather than 12.
  if (timeStamp.empty() || ec != std::errc() || ptr != end) {
    platform::Log::Error("not a time stamp: \"" + std::string(timeStamp) + "\"");
    return platform::DateTime::UnixEpoch().ToLocalTime();
  }
  return platform::DateTime::FromUnixSeconds(seconds).ToLocalTime();
}

std::int64_t GameClock::GetTimeStamp(platform::DateTime dt) {
  platform::DateTime utc = dt.Kind() == platform::DateTimeKind::Local
                               ? dt.ToUniversalTime()
                               : dt.SpecifyKind(platform::DateTimeKind::Utc);
  std::int64_t ticks = utc.Ticks() - platform::DateTime::UnixEpochTicks;
  std::int64_t perMs = platform::TimeSpan::TicksPerMillisecond;
  // Rounds down before 1970 as well: one tick before the epoch gives -1, where plain division
  // would give 0.
  return ticks >= 0 ? ticks / perMs : -((-ticks + perMs - 1) / perMs);
}

platform::DateTime GameClock::StrToDate(std::string_view str) {
  if (str.empty()) return platform::DateTime();
  // Tried in order. Slash dates are month first, so 3/6/2021 is 6 March.
  static constexpr std::string_view kPatterns[] = {
      "M/d/yyyy H:mm:ss",    "M/d/yyyy H:mm",    "M/d/yyyy",   "yyyy-MM-dd'T'HH:mm:ss",
      "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd",
  };
  for (std::string_view pattern : kPatterns) {
    if (auto parsed = platform::text::ParseDateExact(str, pattern)) {
      // Marks the parsed time as local without shifting it, so GetTimeStamp later converts it from
      // the device's zone.
      return parsed->SpecifyKind(platform::DateTimeKind::Local);
    }
  }
  GameLog::Log("unreadable date: " + std::string(str));
  return platform::DateTime();
}

// Empty or unreadable text gives the zero date's stamp, a large negative number and not 0.
std::int64_t GameClock::StrToTimeStamp(std::string_view str) {
  return GetTimeStamp(StrToDate(str));
}

// Weeks run Monday to Sunday here: a Wednesday (3) goes back 2 days, and a Sunday goes back 6 to
// the Monday before it.
std::string GameClock::GetWeekFirstDayMon(platform::DateTime d) {
  int wd = DayOfWeek(d);
  platform::DateTime monday = wd == 0 ? d.AddDays(-6) : d.AddDays(1 - wd);
  return platform::text::FormatDate(monday, kDatePattern);
}

std::string GameClock::GetWeekLastDaySun(platform::DateTime d) {
  int wd = DayOfWeek(d);
  platform::DateTime sunday = wd == 0 ? d : d.AddDays(7 - wd);
  return platform::text::FormatDate(sunday, kDatePattern);
}

// Weeks start on Sunday here, so a Wednesday goes back 3 days; the time of day is cut off.
platform::DateTime GameClock::GetWeekFirstDaySun(platform::DateTime d) {
  return d.AddDays(-DayOfWeek(d)).Date();
}

platform::DateTime GameClock::GetWeekLastDaySat(platform::DateTime d) {
  return d.AddDays(6 - DayOfWeek(d)).Date();
}

// Goes through the first of the next month, so month lengths and leap years come out right: any
// day in February 2024 gives the 29th, at midnight.
platform::DateTime GameClock::GetCurrentMonthLastDay(platform::DateTime d) {
  platform::DateTime first(d.Year(), d.Month(), 1, d.Kind());
  return first.AddMonths(1).AddDays(-1);
}

void GameClock::SetRealtimeCounter(std::function<double()> counter) {
  State().counter = std::move(counter);
}

// The counter is carried over, so a replaced one survives the reset.
void GameClock::Reset() {
  std::function<double()> counter = std::move(State().counter);
  State() = ClockState{};
  State().counter = std::move(counter);
}

}  // namespace frame
