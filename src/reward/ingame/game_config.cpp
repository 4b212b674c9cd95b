/*
 * Picks a coin range by level and draws a whole amount from it; the limits are tested in ascending
 * order, so the first match decides.
 */
#include "reward/ingame/game_config.h"

#include "frame/game_globals.h"

namespace reward {

namespace {

// Uniform in [lo, hi).
std::int32_t Draw(std::int32_t lo, std::int32_t hi) {
  return frame::GameGlobals::Random(lo, hi - 1);
}

}  // namespace

std::int32_t GameConfig::GetMergeMoney(std::int32_t level) {
  if (level <= 3) return Draw(8000, 10000);
  // Levels 4 to 20 get 800 to 999, as Draw leaves out the upper bound.
  if (level <= 20) return Draw(800, 1000);
  if (level <= 100) return Draw(400, 500);
  return Draw(200, 300);
}

std::int32_t GameConfig::GetWinMoney(std::int32_t level) {
  if (level <= 1) return Draw(5000, 6000);
  if (level <= 4) return Draw(3000, 4000);
  if (level <= 19) return Draw(2000, 3000);
  return Draw(1000, 2000);
}

}  // namespace reward
