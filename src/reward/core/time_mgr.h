#pragma once
// The reward layer's clock: set from the server time at login, then advanced by the device's real
// time since start-up, so daily counters follow the server's day rather than the device's clock.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/data/date_time.h"

namespace reward {

class TimeMgr {
 public:
  static TimeMgr& Instance();
  // Drops the clock; the next Instance makes it again (tests).
  static void Reset();
  // Seconds of real time since start-up; by default the engine's, 0 without an engine.
  static std::function<double()>& RealtimeSource();

  // UTC wall-clock value without zone; before the first synchronisation it counts from the zero date.
  platform::DateTime NowTime() const;
  // Unix seconds of the server.
  void SyncTime(std::int64_t seconds);
  void SyncTime(platform::DateTime time);
  // False for a time <= 0 and on the first call with a positive time (which stores it as the
  // first day); afterwards whether today's day of year differs from the first day's (the year is
  // not compared). With `isLocalZone` 1 both are compared in local time.
  bool IsFirstDay(std::int64_t seconds, int isLocalZone);

  static constexpr std::string_view kFirstDayKey = "reward.firstDayStamp";

  // True from creation and never changed.
  bool isUseNetTime = true;

 private:
  platform::DateTime m_NetTime;
  double m_LastSyncTime = 0;
};

class TimeUtil {
 public:
  static platform::DateTime ToDateTime(std::int64_t seconds);
  // Milliseconds from 1970-01-01 00:00 to `date`, fraction dropped.
  static std::int64_t ToTimeStamp(platform::DateTime date);
};

// Millisecond stamps against the Unix epoch read as local wall time.
class TimeHandle {
 public:
  static TimeHandle& Instance();

  double GetTimestamp() const;
  platform::DateTime GetDateTimeByTimestamp(double timeStamp) const;
  double GetTimeSince1970(platform::DateTime dateTime) const;
  // Now in the zone `zone` (an IANA id) as a wall-clock time minus 1970-01-01, in milliseconds; an
  // unknown zone logs an error and gives the UTC value.
  double GetTimeStampByZone(std::string_view zone) const;
  // "m:ss" with the minutes padded to two places up to 599 seconds: 605 gives "10:05".
  static std::string ParseSecond(int second);

 private:
  TimeHandle() = default;
};

}  // namespace reward
