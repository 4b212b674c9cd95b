#include "reward/core/time_mgr.h"

#include <exception>
#include <memory>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/stored.h"
#include "platform/data/time_zone.h"

namespace reward {

namespace {
std::unique_ptr<TimeMgr>& Slot() {
  static auto* slot = new std::unique_ptr<TimeMgr>();
  static platform::ResetOnUse reset;
  reset.Use([] { TimeMgr::Reset(); });
  return *slot;
}
// Seconds since 1970 of the first day, as decimal text.
platform::Stored<std::int64_t> firstDayStamp{std::string(TimeMgr::kFirstDayKey), 0};
double EngineRealtime() {
  return platform::Engine::HasCurrent() ? platform::Engine::Current().time().realtimeSinceStartup : 0.0;
}
}  // namespace

TimeMgr& TimeMgr::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<TimeMgr>();
  return *slot;
}

void TimeMgr::Reset() {
  Slot().reset();
}

std::function<double()>& TimeMgr::RealtimeSource() {
  static auto* source = new std::function<double()>(EngineRealtime);
  static platform::ResetOnUse reset;
  reset.Use([] { *source = EngineRealtime; });
  return *source;
}

platform::DateTime TimeMgr::NowTime() const {
  const double now = RealtimeSource() ? RealtimeSource()() : 0.0;
  return m_NetTime.AddSeconds(now - m_LastSyncTime);
}

void TimeMgr::SyncTime(std::int64_t seconds) {
  SyncTime(TimeUtil::ToDateTime(seconds));
}

void TimeMgr::SyncTime(platform::DateTime time) {
  m_NetTime = platform::DateTime(time.Ticks());
  m_LastSyncTime = RealtimeSource() ? RealtimeSource()() : 0.0;
}

bool TimeMgr::IsFirstDay(std::int64_t seconds, int isLocalZone) {
  if (seconds <= 0) return false;
  const std::int64_t first = firstDayStamp.Get();
  if (first == 0) {
    // An unreadable stamp counts as none: the first day starts again.
    firstDayStamp.Set(seconds);
    return false;
  }
  platform::DateTime firstDay = TimeUtil::ToDateTime(first);
  platform::DateTime now = NowTime();
  if (isLocalZone == 1) {
    firstDay = firstDay.ToLocalTime();
    now = now.ToLocalTime();
  }
  platform::Log::Info("TimeMgr: first day " + std::to_string(firstDay.Year()) + "-" +
                      std::to_string(firstDay.DayOfYear()) + ", now " + std::to_string(now.Year()) + "-" +
                      std::to_string(now.DayOfYear()) + ", local " + std::to_string(isLocalZone));
  return now.DayOfYear() != firstDay.DayOfYear();
}

platform::DateTime TimeUtil::ToDateTime(std::int64_t seconds) {
  // Through the range-checked conversion: a wild server clock or a tampered stored stamp gives the
  // calendar's first or last instant (with an error line), never an overflowed tick count.
  return platform::DateTime(platform::DateTime::FromUnixSeconds(seconds).Ticks());
}

std::int64_t TimeUtil::ToTimeStamp(platform::DateTime date) {
  return (date.Ticks() - platform::DateTime::UnixEpochTicks) / platform::TimeSpan::TicksPerMillisecond;
}

TimeHandle& TimeHandle::Instance() {
  static auto* handle = new TimeHandle();
  return *handle;
}

// Every conversion goes through the exact instant, so a zone whose offset changed since 1970 (summer
// time, a new standard offset) gives no hour of error.
double TimeHandle::GetTimestamp() const {
  return (platform::DateTime::UtcNow() - platform::DateTime::UnixEpoch()).TotalMilliseconds();
}

platform::DateTime TimeHandle::GetDateTimeByTimestamp(double timeStamp) const {
  return platform::DateTime::UnixEpoch().AddMilliseconds(timeStamp).ToLocalTime();
}

double TimeHandle::GetTimeSince1970(platform::DateTime dateTime) const {
  return (dateTime.ToUniversalTime() - platform::DateTime::UnixEpoch()).TotalMilliseconds();
}

double TimeHandle::GetTimeStampByZone(std::string_view zone) const {
  const platform::DateTime now = platform::DateTime::UtcNow();
  std::optional<platform::DateTime> there = platform::ConvertTimeToZone(now, zone);
  if (!there) {
    platform::Log::Error("TimeHandle: unknown time zone '" + std::string(zone) + "'; using UTC");
    return (now - platform::DateTime::UnixEpoch()).TotalMilliseconds();
  }
  // The zone's wall-clock time read as if it were UTC.
  return (there->SpecifyKind(platform::DateTimeKind::Utc) - platform::DateTime::UnixEpoch())
      .TotalMilliseconds();
}

std::string TimeHandle::ParseSecond(int second) {
  std::string text = second <= 599 ? "0" : "";
  text += std::to_string(second / 60) + ":";
  if (second % 60 <= 9) text += "0";
  return text + std::to_string(second % 60);
}

}  // namespace reward
