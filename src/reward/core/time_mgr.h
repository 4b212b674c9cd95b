#pragma once
// The reward layer's clock: set from the server time at login, then advanced by the device's real
// time since start-up, so daily counters follow the server's day rather than the device's clock.
#include <cstdint>
#include <functional>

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

}  // namespace reward
