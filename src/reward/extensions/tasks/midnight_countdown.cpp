/*
 * Keeps the clock and the arithmetic behind a countdown to midnight. The caller owns the carried
 * time and the seconds left, and passes both back in on each frame.
 */
#include "reward/extensions/tasks/midnight_countdown.h"

#include <string>

#include "platform/core/log.h"
#include "platform/text/date_format.h"
#include "platform/ui/graphic.h"
#include "reward/core/time_mgr.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward::tasks {

platform::DateTime ZoneNow(std::int32_t isLocalZone) {
  // Marks the time as UTC without shifting it, so that ToLocalTime converts from the right zone.
  const platform::DateTime utc = TimeMgr::Instance().NowTime().SpecifyKind(platform::DateTimeKind::Utc);
  return isLocalZone == 1 ? utc.ToLocalTime() : utc;
}

void SyncClock(std::int64_t curTime, std::string_view logPrefix) {
  if (curTime > 0) {
    TimeMgr::Instance().SyncTime(curTime);
  } else {
    platform::Log::Warning(std::string(logPrefix) + "the record carries no server time");
  }
}

double SecondsToMidnight(platform::DateTime now) {
  return (now.NextDate() - now).TotalSeconds();
}

bool StepCountdown(float delta, float step, float& carried, double& left, platform::Text* text) {
  if (!(left > 0) || !(step > 0)) return false;
  carried += delta;
  // With a step of 1, 0.4 carried and a delta of 2.7, three steps are taken and about 0.1 stays
  // for the next call.
  while (carried >= step && left > 0) {
    carried -= step;
    left -= step;
    if (text)
      text->SetText(platform::text::FormatTimeSpan(platform::TimeSpan::FromSeconds(left > 0 ? left : 0),
                                                   kCountdownFormat));
    if (left <= 0) {
      // The text already shows zero here; the new day's value appears with the next step.
      left = kDaySeconds;
      return true;
    }
  }
  return false;
}

bool TakeAutoShowDay(platform::Stored<int>& day, platform::DateTime now) {
  const int today = now.DayOfYear();
  if (day.Get() == today) return false;
  day.Set(today);
  return true;
}

}  // namespace reward::tasks
