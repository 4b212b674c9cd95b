#include "reward/ingame/reward_bridge.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "frame/game_clock.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/settings.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/user_score_info.h"

namespace reward {

namespace {

struct State {
  std::unique_ptr<RewardBridge> instance;
  bool hasInit = false;
  RewardBridge::Links links;
  std::set<std::string, std::less<>> loggedSkips;
};

State& Shared() {
  static auto* state = new State();
  return *state;
}

template <class F, class... Args>
void RunOrSkip(const F& hook, std::string_view step, Args&&... args) {
  if (hook) {
    hook(std::forward<Args>(args)...);
    return;
  }
  auto& logged = Shared().loggedSkips;
  if (logged.find(step) != logged.end()) return;
  logged.emplace(step);
  platform::Log::Info("RewardBridge: " + std::string(step) + " not linked, skipped");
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

void RewardBridge::InstallLinks(Links links) {
  Shared().links = std::move(links);
}

RewardBridge::Links& RewardBridge::MutableLinks() {
  return Shared().links;
}

void RewardBridge::Reset() {
  State& s = Shared();
  s.instance.reset();
  s.hasInit = false;
  s.links = Links{};
  s.loggedSkips.clear();
}

void RewardBridge::InitSDK(std::function<void()> success, std::function<void()> fail) {
  RunOrSkip(Shared().links.setGameCoinRate, "currency mall coin rate", kGameCoinRate);
  UserScoreInfo::balanceListener.Add([](double amount, double bonus) {
    RunOrSkip(Shared().links.diamondUpdate, "balance report", amount, bonus);
  });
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

void GameRewardBridge::InitSDK(std::function<void()> success, std::function<void()> fail) {
  RewardBridge::Instance().InitSDK(std::move(success), std::move(fail));
}

void GameRewardBridge::AdPlay(const std::string& placement, int adType, std::function<void()> success,
                              std::function<void()> fail) {
  RewardBridge::Instance().AdPlay(placement, static_cast<AdType>(adType), std::move(success),
                                  std::move(fail));
}

void InstallGameRewardBridge() {
  game::GameServices::RewardBridge() = std::make_shared<GameRewardBridge>();
}

}  // namespace reward
