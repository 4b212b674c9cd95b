/*
 * Converts between tick counts, calendar fields, Unix time and local time, and supplies the
 * current time from a replaceable clock. Calendar work rests on two inverse conversions,
 * DaysFromCivil and Split. The adds turn amounts into ticks and finish in the tick constructor,
 * which clamps to the valid range and logs. Local conversions ask libc for the zone offset at an
 * instant. The current clock is shared state behind a mutex, filled in on first use.
 */
#include "platform/data/date_time.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace platform {
namespace {

// 62,135,596,800 seconds separate 0001-01-01 from 1970-01-01; this shifts between the two ways of
// counting.
constexpr std::int64_t kSecondsToUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;

std::int64_t Clamp(std::int64_t ticks, const char* what) {
  if (ticks < 0 || ticks > DateTime::MaxTicks) {
    Log::Error(std::string("DateTime: ") + what + " is out of range; clamped");
    return ticks < 0 ? 0 : DateTime::MaxTicks;
  }
  return ticks;
}

// Ticks of a fractional amount of `unitMs` milliseconds, rounded to whole milliseconds.
std::int64_t RoundedTicks(double value, double unitMs, bool& ok) {
  // Adding half a unit away from zero and then truncating in the cast rounds to nearest: 2.4
  // becomes 2.9 and then 2, -2.5 becomes -3.0 and then -3.
  double ms = value * unitMs;
  ms += ms >= 0 ? 0.5 : -0.5;
  constexpr double kLimit = static_cast<double>(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);
  // Must precede the cast, because converting NaN or a too large double to an integer is
  // undefined. The limit also keeps the multiplication by ticks per millisecond from overflowing.
  ok = std::isfinite(ms) && ms > -kLimit && ms < kLimit;
  if (!ok) return 0;
  return static_cast<std::int64_t>(ms) * TimeSpan::TicksPerMillisecond;
}

// The local zone's offset, in seconds, at a UTC instant given as seconds since 0001-01-01.
std::int64_t LocalOffsetAt(std::int64_t utcSeconds) {
  ::tzset();  // TZ may have changed since the last conversion
  time_t t = static_cast<time_t>(utcSeconds - kSecondsToUnixEpoch);
  struct tm local {};
  // If libc cannot convert the instant, the offset is 0 and local time equals UTC.
  if (!::localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

// The offset in force at a local wall time: the offset found for the wall time read as UTC is
// corrected once by the offset at the instant it points to. A time repeated when clocks go back is
// read as the later (standard-time) one; a time skipped when clocks go forward lands after the gap.
std::int64_t LocalOffsetAtWallTime(std::int64_t localSeconds) {
  std::int64_t guess = LocalOffsetAt(localSeconds);
  std::int64_t corrected = LocalOffsetAt(localSeconds - guess);
  return corrected;
}

// Division rounding down for a positive divisor, where the built-in one truncates toward zero: -1
// / 12 gives 0, and the correction makes it -1. Instants before 1970 and month counts below zero
// depend on this.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

struct ClockState {
  std::mutex mutex;
  std::shared_ptr<const WallClock> clock;
};

// A function-local static is built on first use, so the state exists even when another static
// initializer asks for it.
ClockState& Clock() {
  static ClockState state;
  return state;
}

// Registered during static initialization. The reset callback installs null, so a fake clock does
// not outlive a reset and the next reader gets the system clock.
const bool kForgetsClock = [] {
  ProcessState::OnEveryReset(&Clock(), [] { WallClock::SetCurrent(nullptr); });
  return true;
}();

// Returns a shared owner, so a caller can go on using its clock after the lock is released, even
// if SetCurrent replaces it meanwhile.
std::shared_ptr<const WallClock> CurrentClock() {
  auto& s = Clock();
  std::lock_guard lock(s.mutex);
  if (!s.clock) s.clock = std::make_shared<SystemWallClock>();
  return s.clock;
}

}  // namespace

// Amounts as long as the whole DateTime range or longer become MinValue or MaxValue by sign. NaN
// is not below zero, so it gives MaxValue.
TimeSpan TimeSpan::FromMilliseconds(double ms) {
  bool ok;
  std::int64_t t = RoundedTicks(ms, 1, ok);
  return ok ? TimeSpan(t) : (ms < 0 ? MinValue() : MaxValue());
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
  return FromMilliseconds(seconds * 1000.0);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
  return FromMilliseconds(minutes * 60'000.0);
}
TimeSpan TimeSpan::FromHours(double hours) {
  return FromMilliseconds(hours * 3'600'000.0);
}
TimeSpan TimeSpan::FromDays(double days) {
  return FromMilliseconds(days * 86'400'000.0);
}

// Code below passes -1 or MaxTicks + 1 here on purpose, to get the nearest limit together with the
// log entry.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks, "tick count")), kind_(kind) {}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
         second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // On failure ticks_ keeps its initial 0, but the requested kind is already set.
  if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
    Log::Error("DateTime: invalid date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
               std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
               std::to_string(second) + "." + std::to_string(millisecond) + "; using the minimum date");
    return;
  }
  ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

// Centuries are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool DateTime::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days for a bad month also protects the table from an index out of bounds.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 (proleptic Gregorian), after H. Hinnant's days_from_civil.
std::int64_t DateTime::DaysFromCivil(int year, int month, int day) {
  // Years are counted from March here, which puts the leap day at the end; January and February
  // belong to the year before.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (month + 9) % 12;
  // The fraction yields the days before month mp, with March as 0: for April, mp = 1 and (153 + 2)
  // / 5 = 31.
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146,097 days, and 306 days lie between 0000-03-01 and 0001-01-01. For
  // 0001-01-01, mp is 10 and doy is 306, so the result is 0.
  return era * 146097 + doe - 306;  // day 0 is 0001-01-01
}

DateTime::Fields DateTime::Split() const {
  // Undoes DaysFromCivil, so the 306-day shift and the March-based year must match there. Tick 0
  // gives z = 306, yoe = 0, mp = 10, and from those day 1, month 1, year 1.
  std::int64_t z = ticks_ / TimeSpan::TicksPerDay + 306;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365; the last term keeps the final day of an era in
  // year 399 instead of 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

int DateTime::Year() const {
  return Split().year;
}
int DateTime::Month() const {
  return Split().month;
}
int DateTime::Day() const {
  return Split().day;
}

int DateTime::DayOfYear() const {
  Fields f = Split();
  return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DaysFromCivil(f.year, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Compares with the room left instead of adding first, so the sum cannot overflow. As ticks_
  // lies in 0..MaxTicks, neither bound overflows either.
  if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_)) {
    return DateTime(ticks > 0 ? MaxTicks + 1 : -1, kind_);  // clamps and logs
  }
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double ms) const {
  bool ok;
  std::int64_t t = RoundedTicks(ms, 1, ok);
  if (!ok) return DateTime(ms < 0 ? -1 : MaxTicks + 1, kind_);
  return AddTicks(t);
}
DateTime DateTime::AddSeconds(double seconds) const {
  return AddMilliseconds(seconds * 1000.0);
}
DateTime DateTime::AddMinutes(double minutes) const {
  return AddMilliseconds(minutes * 60'000.0);
}
DateTime DateTime::AddHours(double hours) const {
  return AddMilliseconds(hours * 3'600'000.0);
}
DateTime DateTime::AddDays(double days) const {
  return AddMilliseconds(days * 86'400'000.0);
}

DateTime DateTime::AddMonths(int months) const {
  Fields f = Split();
  // Months are counted from year 0 in 64 bits, so a large argument cannot overflow. 2024-01-31
  // plus one month gives 24289, which splits into year 2024 and month 2, and the day drops to 29.
  const std::int64_t total = static_cast<std::int64_t>(f.year) * 12 + (f.month - 1) + months;
  const std::int64_t year = FloorDiv(total, 12);
  if (year < 1 || year > 9999) return DateTime(year < 1 ? -1 : MaxTicks + 1, kind_);
  const int month = static_cast<int>(total - year * 12) + 1;
  const int day = std::min(f.day, DaysInMonth(static_cast<int>(year), month));
  return DateTime(DaysFromCivil(static_cast<int>(year), month, day) * TimeSpan::TicksPerDay +
                      ticks_ % TimeSpan::TicksPerDay,
                  kind_);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  std::int64_t offset = LocalOffsetAtWallTime(ticks_ / TimeSpan::TicksPerSecond);
  // Clamping here names the conversion in the log; the constructor then sees a value in range and
  // stays silent.
  return DateTime(Clamp(ticks_ - offset * TimeSpan::TicksPerSecond, "UTC time"), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  std::int64_t offset = LocalOffsetAt(ticks_ / TimeSpan::TicksPerSecond);
  return DateTime(Clamp(ticks_ + offset * TimeSpan::TicksPerSecond, "local time"), DateTimeKind::Local);
}

TimeSpan DateTime::LocalUtcOffset() const {
  std::int64_t seconds = ticks_ / TimeSpan::TicksPerSecond;
  std::int64_t offset =
      kind_ == DateTimeKind::Local ? LocalOffsetAtWallTime(seconds) : LocalOffsetAt(seconds);
  return TimeSpan(offset * TimeSpan::TicksPerSecond);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  constexpr std::int64_t kMin = -kSecondsToUnixEpoch;
  constexpr std::int64_t kMax = MaxTicks / TimeSpan::TicksPerSecond - kSecondsToUnixEpoch;
  // Checked before multiplying, so the product fits in 64 bits. The upper bound, 253,402,300,799,
  // is the last second of year 9999.
  if (seconds < kMin || seconds > kMax)
    return DateTime(seconds < kMin ? -1 : MaxTicks + 1, DateTimeKind::Utc);
  return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  constexpr std::int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
  constexpr std::int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
  if (milliseconds < kMin || milliseconds > kMax) {
    return DateTime(milliseconds < kMin ? -1 : MaxTicks + 1, DateTimeKind::Utc);
  }
  return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixSeconds() const {
  // Rounding down matters before 1970: half a second before the epoch is second -1, not 0.
  return FloorDiv(ToUniversalTime().ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
  return FloorDiv(ToUniversalTime().ticks_ - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::UtcNow() {
  return CurrentClock()->UtcNow();
}
DateTime DateTime::Now() {
  // Derived from UtcNow, so an installed fake clock governs Now and Today too.
  return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
  return Now().Date();
}

const WallClock& WallClock::Current() {
  return *CurrentClock();
}

void WallClock::SetCurrent(std::shared_ptr<const WallClock> clock) {
  auto& s = Clock();
  std::lock_guard lock(s.mutex);
  // Null simply empties the slot; CurrentClock creates a system clock at the next read.
  s.clock = std::move(clock);
}

DateTime SystemWallClock::UtcNow() const {
  struct timespec ts {};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  // Nanoseconds are cut to 100-ns ticks: 1,999 ns counts as 19 ticks.
  return DateTime(DateTime::UnixEpochTicks + static_cast<std::int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond +
                      ts.tv_nsec / 100,
                  DateTimeKind::Utc);
}

}  // namespace platform
