#include "reward/core/time_mgr.h"

#include <memory>

#include "platform/core/engine.h"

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

platform::DateTime TimeUtil::ToDateTime(std::int64_t seconds) {
  return platform::DateTime(platform::DateTime::UnixEpochTicks +
                            seconds * platform::TimeSpan::TicksPerSecond);
}

std::int64_t TimeUtil::ToTimeStamp(platform::DateTime date) {
  return (date.Ticks() - platform::DateTime::UnixEpochTicks) / platform::TimeSpan::TicksPerMillisecond;
}

}  // namespace reward
