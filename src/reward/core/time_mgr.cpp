#include "reward/core/time_mgr.h"

#include <exception>
#include <memory>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "platform/data/time_zone.h"

namespace reward {

namespace {
std::unique_ptr<TimeMgr>& Slot() {
  static auto* slot = new std::unique_ptr<TimeMgr>();
  return *slot;
}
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
  platform::Settings& store = platform::Settings::Current();
  const std::string stored = store.GetString(kFirstDayKey);
  std::int64_t first = 0;
  try {
    std::size_t used = 0;
    first = stored.empty() ? 0 : std::stoll(stored, &used);
    if (used != stored.size()) first = 0;
  } catch (const std::exception&) {
    first = 0;
  }
  if (stored.empty() || first == 0) {
    // An unreadable stamp counts as none: the first day starts again.
    store.SetString(kFirstDayKey, std::to_string(seconds));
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
  return platform::DateTime(platform::DateTime::UnixEpochTicks +
                            seconds * platform::TimeSpan::TicksPerSecond);
}

std::int64_t TimeUtil::ToTimeStamp(platform::DateTime date) {
  return (date.Ticks() - platform::DateTime::UnixEpochTicks) / platform::TimeSpan::TicksPerMillisecond;
}

TimeHandle& TimeHandle::Instance() {
  static auto* handle = new TimeHandle();
  return *handle;
}

TimeHandle::TimeHandle()
    : startTime_(
          platform::DateTime(platform::DateTime::UnixEpochTicks, platform::DateTimeKind::Utc).ToLocalTime()) {
}

double TimeHandle::GetTimestamp() const {
  return (platform::DateTime::Now() - startTime_).TotalMilliseconds();
}

platform::DateTime TimeHandle::GetDateTimeByTimestamp(double timeStamp) const {
  return startTime_.AddMilliseconds(timeStamp);
}

double TimeHandle::GetTimeSince1970(platform::DateTime dateTime) const {
  return (dateTime - startTime_).TotalMilliseconds();
}

double TimeHandle::GetTimeStampByZone(std::string_view zone) const {
  std::optional<platform::DateTime> there = platform::ConvertTimeToZone(platform::DateTime::Now(), zone);
  if (!there) return 0;
  return (*there - platform::DateTime(1970, 1, 1)).TotalMilliseconds();
}

std::string TimeHandle::ParseSecond(int second) {
  std::string text = second <= 599 ? "0" : "";
  text += std::to_string(second / 60) + ":";
  if (second % 60 <= 9) text += "0";
  return text + std::to_string(second % 60);
}

}  // namespace reward
