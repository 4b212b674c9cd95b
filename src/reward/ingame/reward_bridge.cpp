#include "reward/ingame/reward_bridge.h"

#include <memory>
#include <string>
#include <utility>

#include "frame/game_clock.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/date_time.h"
#include "platform/data/settings.h"
#include "reward/core/ports.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/user_score_info.h"
#include "reward/ingame/ports.h"

namespace reward {

namespace {

struct State {
  std::unique_ptr<RewardBridge> instance;
  bool hasInit = false;
};

State& Shared() {
  static auto* state = new State();
  static platform::ResetOnUse reset;
  reset.Use([] { RewardBridge::Reset(); });
  return *state;
}

}  // namespace

RewardBridge& RewardBridge::Instance() {
  auto& slot = Shared().instance;
  if (!slot) slot = std::make_unique<RewardBridge>();
  return *slot;
}

bool RewardBridge::HasInit() {
  return Shared().hasInit;
}

void RewardBridge::Reset() {
  State& s = Shared();
  s.instance.reset();
  s.hasInit = false;
}

void RewardBridge::InitSDK(std::function<void()> success, std::function<void()> fail) {
  reward::ports::CurrencyMall::SetGameCoinRate(kGameCoinRate);
  UserScoreInfo::balanceListener.Add(
      [](double amount, double bonus) { ingame::ports::DiamondUpdate(amount, bonus); });
  QnSDK::SDKInit(
      [success = std::move(success)](const LoginInfo&) {
        // The event alone: the user id stays out of the log.
        platform::Log::Info("RewardBridge: reward layer ready");
        if (success) success();
        Shared().hasInit = true;
        QnSDK::RequestIDFA([](const std::string&) {});
      },
      [fail = std::move(fail)] {
        if (fail) fail();
        platform::Log::Error("RewardBridge: reward layer login failed");
      },
      true);
  frame::GameClock::SetServerTime(frame::GameClock::GetTimeStamp(platform::DateTime::UtcNow()));
  platform::Settings& store = platform::Settings::Current();
  dayOfYear = store.GetInt(kDayOfYearKey, 0);
  levelsToday = store.GetInt(kLevelsTodayKey, 0);
  RollDay();
}

void RewardBridge::RollDay() {
  const std::int32_t today = frame::GameClock::GetRealDateTime().DayOfYear();
  if (today == dayOfYear) return;
  platform::Settings& store = platform::Settings::Current();
  dayOfYear = today;
  store.SetInt(kDayOfYearKey, dayOfYear);
  levelsToday = 0;
  store.SetInt(kLevelsTodayKey, levelsToday);
  // The points mall keeps its game level in the score info.
  UserScoreInfo::SetGameLevel(0);
}

void RewardBridge::AdPlay(const std::string& adPlacement, AdType adType, std::function<void()> success,
                          std::function<void()> fail) {
  AdModel::Callbacks table;
  table[adCallbackType::loadShow] = [] {};
  table[adCallbackType::loadFail] = [fail = std::move(fail)] {
    if (fail) fail();
  };
  table[adCallbackType::close] = [success = std::move(success)] {
    if (success) success();
  };
  table[adCallbackType::playFinish] = [] {};
  AdModel::Play(adPlacement, adType, BannerType::size_smart, std::move(table));
}

}  // namespace reward
