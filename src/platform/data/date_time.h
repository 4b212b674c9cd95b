#pragma once
// Date-time and time-span values as the game code uses them: 100-ns ticks counted from
// 0001-01-01 00:00:00, a kind (unspecified, UTC, local), Gregorian calendar fields, and adds whose
// fractional amounts are rounded to the nearest millisecond (halves away from zero). Results beyond
// 0001-01-01 .. 9999-12-31 23:59:59.9999999 are clamped to that range and logged as errors.
//
// Local time is the zone libc reads from TZ (re-read on every conversion), with the offset in
// force at the date converted. Comparisons look at the ticks only, not at the kind.
#include <compare>
#include <cstdint>
#include <memory>

namespace platform {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
      : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
               seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  // Rounded to the nearest millisecond.
  static TimeSpan FromMilliseconds(double ms);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);

  constexpr std::int64_t Ticks() const { return ticks_; }
  // Components: whole days, then hours 0..23, minutes and seconds 0..59, milliseconds 0..999, all
  // carrying the span's sign.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
  constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan& operator+=(TimeSpan o) { return ticks_ += o.ticks_, *this; }
  constexpr TimeSpan& operator-=(TimeSpan o) { return ticks_ -= o.ticks_, *this; }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  std::int64_t ticks_ = 0;
};

class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  // 0001-01-01 00:00:00, unspecified: the minimum value.
  constexpr DateTime() = default;
  // Ticks outside the range are clamped (and logged).
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Calendar fields; invalid ones (month 13, February 30, ...) give the minimum value and an error.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}
  // Calendar fields checked without logging.
  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

  // From the current wall clock (WallClock::Current()).
  static DateTime UtcNow();
  static DateTime Now();
  static DateTime Today();

  static DateTime FromUnixSeconds(std::int64_t seconds);            // UTC
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);  // UTC
  // Whole seconds / milliseconds since 1970 UTC, rounded down; local and unspecified values are
  // converted from local time first.
  std::int64_t ToUnixSeconds() const;
  std::int64_t ToUnixMilliseconds() const;

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  platform::DayOfWeek WeekDay() const {
    return static_cast<platform::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
  }
  int DayOfYear() const;  // 1..366
  // Midnight of this date, and of the next one, with the same kind.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  DateTime NextDate() const { return Date().AddDays(1); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime Subtract(TimeSpan span) const { return AddTicks(-span.Ticks()); }
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddMilliseconds(double ms) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;
  // Keeps the day, or the month's last day when the new month is shorter (Jan 31 + 1 = Feb 28/29).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(years * 12); }

  DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }
  // UTC values stay; local and unspecified ones are read as local time.
  DateTime ToUniversalTime() const;
  // Local values stay; UTC and unspecified ones are read as UTC.
  DateTime ToLocalTime() const;
  // The local zone's offset from UTC at this instant (UTC and unspecified values) or at this wall
  // time (local values).
  TimeSpan LocalUtcOffset() const;

  TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }
  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return Subtract(s); }
  friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

 private:
  struct Fields {
    int year, month, day;
  };
  Fields Split() const;
  static std::int64_t DaysFromCivil(int year, int month, int day);

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The wall clock that DateTime::UtcNow and Now read; tests install a fake.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime UtcNow() const = 0;

  static const WallClock& Current();
  // nullptr puts the system clock back.
  static void SetCurrent(std::shared_ptr<const WallClock> clock);
};

class SystemWallClock : public WallClock {
 public:
  DateTime UtcNow() const override;
};

class FakeWallClock : public WallClock {
 public:
  explicit FakeWallClock(DateTime utcNow = DateTime::UnixEpoch()) : now_(utcNow.Ticks()) {}
  DateTime UtcNow() const override { return DateTime(now_, DateTimeKind::Utc); }
  void Set(DateTime utcNow) { now_ = utcNow.ToUniversalTime().Ticks(); }
  void Advance(TimeSpan span) { now_ += span.Ticks(); }

 private:
  std::int64_t now_;
};

}  // namespace platform
