#pragma once
// What the daily entrances share: a countdown to the next midnight of the server record's zone,
// stepped by the frames' time, and the automatic opening at most once a day.
#include <cstdint>
#include <string_view>

#include "platform/data/date_time.h"
#include "platform/data/stored.h"

namespace platform {
class Text;
}  // namespace platform

namespace reward::tasks {

inline constexpr double kDaySeconds = 86400;

// The synchronised clock in the record's zone: local time when `isLocalZone` is 1, else UTC.
platform::DateTime ZoneNow(std::int32_t isLocalZone);
// Sets the synchronised clock to a record's server time; a record without one (0) would set it
// back to 1970, so that only gets a warning under `logPrefix`.
void SyncClock(std::int64_t curTime, std::string_view logPrefix);
// Seconds from `now` to the next midnight.
double SecondsToMidnight(platform::DateTime now);
// Adds `delta` to `carried` and takes whole steps of `step` off `left`, showing what is left on
// `text` after each. Every frame's time counts and a step keeps what lies past it, so the
// countdown keeps to the clock. True when it ran out; `left` then starts again at a day.
bool StepCountdown(float delta, float step, float& carried, double& left, platform::Text* text);
// Whether the automatic opening may go now: once per day of year, remembered in `day`.
bool TakeAutoShowDay(platform::Stored<int>& day, platform::DateTime now);

}  // namespace reward::tasks
