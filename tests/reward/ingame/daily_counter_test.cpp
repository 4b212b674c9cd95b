#include "reward/ingame/daily_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "frame/game_clock.h"
#include "game/screens/player_data.h"
#include "platform/data/date_time.h"
#include "platform/data/settings.h"
#include "support/engine_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using reward::DailyCounter;

// The game clock anchored at `anchor`; a launch is a fresh process state over the same store.
class DailyCounterTest : public ::testing::Test {
 protected:
  void Launch(platform::DateTime anchor) {
    platform::ProcessState::ResetAll();
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "settings.db"));
    realtime = 0;
    frame::GameClock::SetRealtimeCounter([this] { return realtime; });
    frame::GameClock::SetServerTime(anchor.ToUnixMilliseconds());
  }
  static platform::DateTime Utc(int day, int hour, int minute) {
    return platform::DateTime(2026, 3, day, hour, minute, 0, 0, platform::DateTimeKind::Utc);
  }

  testsupport::ScopedTempDir dir;
  // A zone far from UTC+8: the day still turns at 16:00 UTC.
  testsupport::ScopedTz tz{"EST5EDT"};
  testsupport::FreshProcessState fresh;
  double realtime = 0;
};

TEST_F(DailyCounterTest, CountStartsAgainWhenTheUtcPlus8DayTurnsAndSurvivesARestart) {
  Launch(Utc(1, 15, 59));
  DailyCounter claims("claimDD");
  EXPECT_EQ(claims.Get(), 0);
  const std::int32_t today = claims.Day();
  EXPECT_EQ(today, frame::GameClock::GetCurDays());
  claims.Add(2);
  claims.Add(1);
  EXPECT_EQ(claims.Get(), 3);

  Launch(Utc(1, 15, 59));  // the same day, after a restart
  DailyCounter again("claimDD");
  EXPECT_EQ(again.Day(), today);
  EXPECT_EQ(again.Get(), 3);
  DailyCounter other("otherKey");
  EXPECT_EQ(other.Get(), 0) << "keys count apart";

  realtime = 61;  // 16:00 UTC passed: midnight at UTC+8
  EXPECT_EQ(again.Get(), 0);
  EXPECT_EQ(again.Day(), today + 1);
  EXPECT_EQ(game::PlayerData::I().GetDailyList(std::string(DailyCounter::kDayPrefix) + "claimDD", 0),
            today + 1);
  again.Add(1);
  EXPECT_EQ(again.Get(), 1);

  Launch(Utc(2, 15, 0));  // next launch, still that day
  DailyCounter later("claimDD");
  EXPECT_EQ(later.Get(), 1);
  later.Set(5);
  EXPECT_EQ(later.Get(), 5);
  Launch(Utc(2, 16, 0));
  DailyCounter nextDay("claimDD");
  nextDay.Set(4);
  EXPECT_EQ(nextDay.Get(), 4) << "Set on a new day keeps its value";
  EXPECT_EQ(nextDay.Day(), today + 2);
}

}  // namespace
