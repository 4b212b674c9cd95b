#pragma once
// The puzzle game's one road into the reward layer: it starts the reward layer and plays the
// advertisements. The game reaches it through game/ports.h, which reward::ingame::Install() fills.
//
// The balance reports and the currency mall's coin rate are reached through reward/ingame/ports.h
// and ports::CurrencyMall; unset, they give their declared defaults.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "reward/core/ad_model.h"

namespace reward {

class RewardBridge {
 public:
  static constexpr double kGameCoinRate = 10000;
  // Stored settings of the passed-levels counter.
  static constexpr std::string_view kDayOfYearKey = "reward.bridge.dayOfYear";
  static constexpr std::string_view kLevelsTodayKey = "reward.bridge.levelsToday";

  // Made on first use, kept for the run.
  static RewardBridge& Instance();
  // The login started by InitSDK has succeeded: the reward layer is ready.
  static bool HasInit();

  // A fresh facade, HasInit false; the process state does it too.
  static void Reset();

  // Full start of the reward layer. Later at most one of the actions runs; either may be empty.
  // Each call adds one more balance handler, as a retry does.
  void InitSDK(std::function<void()> success, std::function<void()> fail);
  // Plays an advertisement with a smart banner: `fail` when it cannot load, `success` when it
  // closes, whatever the reward outcome. Either may be empty.
  void AdPlay(const std::string& adPlacement, AdType adType, std::function<void()> success,
              std::function<void()> fail);

  std::int32_t DayOfYear() const { return dayOfYear; }
  std::int32_t LevelsToday() const { return levelsToday; }

 private:
  // Starts the passed-levels count again on a new day of the game clock.
  void RollDay();

  std::int32_t dayOfYear = 0;
  std::int32_t levelsToday = 0;
};

}  // namespace reward
