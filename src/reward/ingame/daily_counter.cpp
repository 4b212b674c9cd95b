/*
 * Resets lazily: no timer runs, and Get, Add and Set each call CheckDay before touching the count,
 * so the first use on a new day zeroes it.
 */
#include "reward/ingame/daily_counter.h"

#include <utility>

#include "frame/game_clock.h"
#include "game/screens/player_data.h"

namespace reward {

// Members initialise in declaration order, so key_ is ready for dayKey_, and dayKey_ for the read
// of day_.
DailyCounter::DailyCounter(std::string key)
    : key_(std::move(key)),
      dayKey_(std::string(kDayPrefix) + key_),
      day_(game::PlayerData::I().GetDailyList(dayKey_, 0)) {}

void DailyCounter::CheckDay() {
  const std::int32_t today = frame::GameClock::GetCurDays();
  // Any difference counts as a new day, so a clock set back resets the count too.
  if (today == day_) return;
  game::PlayerData& data = game::PlayerData::I();
  data.SetDailyList(dayKey_, today);
  data.SetDailyList(key_, 0);
  day_ = today;
}

int DailyCounter::Get() {
  CheckDay();
  return game::PlayerData::I().GetDailyList(key_, 0);
}

void DailyCounter::Add(int val) {
  CheckDay();
  game::PlayerData::I().AddDailyList(key_, val);
}

void DailyCounter::Set(int val) {
  CheckDay();
  game::PlayerData::I().SetDailyList(key_, val);
}

}  // namespace reward
