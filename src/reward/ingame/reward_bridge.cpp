/*
 * Gives the game one entry point to the reward layer: login, ads, feature views, balance, score
 * requests and tracking. InitSDK wires the balance reports and starts the login; calls that depend
 * on the account read FrameConst::loginInfo and fall back to a default while it is null. Feature
 * views are reached through hooks in ports, and a missing feature is reported to the listener as a
 * failure. Balance reports flow through DiamondUpdate into the player data and onto the message
 * bus. Replies that arrive later look the bridge up through Instance() instead of holding a
 * pointer to it.
 */
#include "reward/ingame/reward_bridge.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "frame/game_clock.h"
#include "frame/lattix/frame_message.h"
#include "frame/lattix/message_bus.h"
#include "frame/locale/localization.h"
#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "game/ports.h"
#include "game/screens/player_data.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/core/task.h"
#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "reward/core/achievement_model.h"
#include "reward/core/ad_rebate_model.h"
#include "reward/core/custom_coin_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/qn_rate_view.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/score_info_sys.h"
#include "reward/core/score_sys_model.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/track_model.h"
#include "reward/core/user_score_info.h"
#include "reward/ingame/guide_view_listener.h"
#include "reward/ingame/ingame_const.h"
#include "reward/ingame/scene_view_listener.h"
#include "reward/ingame/sdk_manager.h"

namespace reward {

namespace {

// The login flag sits beside the bridge, not inside it, so HasInit can answer without creating
// one.
struct State {
  std::unique_ptr<RewardBridge> instance;
  bool hasInit = false;
};

// The state is allocated once and not deleted, so no destructor runs on it at exit. Reset calls
// this function again, which is fine only because both statics are initialised before Use is
// called.
State& Shared() {
  static auto* state = new State();
  static platform::ResetOnUse reset;
  reset.Use([] { RewardBridge::Reset(); });
  return *state;
}

using ports::ViewListener;

// A Show whose feature is absent tells its listener so.
template <class Hook, class... A>
void ShowOrFail(Hook& hook, ViewListener listener, A&&... args) {
  // A linked feature takes over the listener, always as its last argument.
  if (hook.IsSet()) {
    hook(std::forward<A>(args)..., std::move(listener));
    return;
  }
  hook(std::forward<A>(args)..., nullptr);  // the once-only "not linked" line
  // The listener was moved only in the branch that returned, so it is still intact here. It may be
  // null, as for the bonus pool.
  if (listener) listener->OnFail(std::string(ports::kFeatureAbsentText));
}

// Picks the hook by scene type, so the extended scenes share the fallback of ShowOrFail.
void ShowExtends(ExtendsSceneType type, ViewListener listener) {
  ShowOrFail(ports::ExtendsModelShow(type), std::move(listener));
}

ViewListener SceneListener(SceneType type) {
  return std::make_shared<SceneViewListener>(type);
}

ViewListener GuideListener(std::string_view viewName) {
  return std::make_shared<GuideViewListener>(std::string(viewName));
}

// Changes ASCII letters only and ignores the locale, which suits currency codes: "usd" becomes
// "USD".
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The sysCode of configuration row `index`; nullopt after one error line when there is none.
std::optional<std::string> SysCodeAt(std::int32_t index, std::string_view caller) {
  const auto& rows = SDKConfig::Instance().currencyConfig;
  // The sign is tested before the cast to an unsigned size. With three rows, indices 0 to 2 pass,
  // while -1 and 3 are logged and give nullopt.
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) {
    platform::Log::Error("RewardBridge: " + std::string(caller) + " has no coin system at row " +
                         std::to_string(index) + " of " + std::to_string(rows.size()));
    return std::nullopt;
  }
  return rows[static_cast<std::size_t>(index)].sysCode;
}

// Shape of the country change reply. The success handler uses the country it asked for and does
// not read this field.
struct AccountCountry {
  std::string countryCode;
  BG_RECORD(AccountCountry, countryCode)
};

}  // namespace

// Created on first use, and again on the first use after Reset.
RewardBridge& RewardBridge::Instance() {
  auto& slot = Shared().instance;
  if (!slot) slot = std::make_unique<RewardBridge>();
  return *slot;
}

// Turns true when the login started by InitSDK succeeds; SDKInit alone does not set it.
bool RewardBridge::HasInit() {
  return Shared().hasInit;
}

void RewardBridge::Reset() {
  State& s = Shared();
  s.instance.reset();
  s.hasInit = false;
}

void RewardBridge::InitSDK(std::function<void()> success, std::function<void()> fail) {
  // Set before the login starts, so the rate is in place when its callbacks run.
  reward::ports::CurrencyMall::SetGameCoinRate(kGameCoinRate);
  // Looks the bridge up at each report, so the handler holds no pointer that Reset could leave
  // dangling.
  UserScoreInfo::balanceChanged.Add(
      [](double amount, double bonus) { RewardBridge::Instance().DiamondUpdate(amount, bonus); });
  QnSDK::SDKInit(
      [success = std::move(success)](const LoginInfo&) {
        // The event alone: the user id stays out of the log.
        platform::Log::Info("RewardBridge: reward layer ready");
        // The caller's handler runs before the flag is set, so HasInit() is still false inside it
        // on a first login.
        if (success) success();
        Shared().hasInit = true;
        QnSDK::RequestIDFA([](const std::string&) {});
      },
      [fail = std::move(fail)] {
        if (fail) fail();
        platform::Log::Error("RewardBridge: reward layer login failed");
      },
      true);
  // The clock is set from the device's UTC time before RollDay below takes its date from the same
  // clock.
  frame::GameClock::SetServerTime(frame::GameClock::GetTimeStamp(platform::DateTime::UtcNow()));
  platform::Settings& store = platform::Settings::Current();
  // The stored day and count are loaded before RollDay compares them. A missing day reads as 0,
  // which no day of the year equals, so a first start rolls over.
  dayOfYear = store.GetInt(kDayOfYearKey, 0);
  levelsToday = store.GetInt(kLevelsTodayKey, 0);
  RollDay();
}

void RewardBridge::SDKInit() {
  QnSDK::SDKInit([](const LoginInfo&) {}, nullptr, false);
}

// Starts a new daily count when the day of the year has changed: stored day 41 with 7 levels
// becomes day 42 with 0. On the same day it returns without writing anything.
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

void RewardBridge::GamePass() {
  // Rolls first, so a level passed after midnight counts as the new day's first: 7 from yesterday
  // becomes 0, then 1.
  RollDay();
  ++levelsToday;
  platform::Settings::Current().SetInt(kLevelsTodayKey, levelsToday);
  if (levelsToday >= 1) {
    UserScoreInfo::SetGameLevel(levelsToday);
    platform::Log::Info("RewardBridge: levels passed today " + std::to_string(levelsToday));
  }
}

// Maps the ad callbacks onto two outcomes: a failed load runs fail and closing the ad runs
// success. The other two entries are empty functions, and either handler may be null.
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

// True before login and for any Balance value other than 1. BalanceStatus gives 0 without a login,
// which agrees with this.
bool RewardBridge::AuditMode() {
  return !FrameConst::loginInfo || FrameConst::loginInfo->configDto.gameScenesMap.Balance != 1;
}

std::int32_t RewardBridge::BalanceStatus() {
  return FrameConst::loginInfo ? FrameConst::loginInfo->configDto.gameScenesMap.Balance : 0;
}

bool RewardBridge::SceneEntrance(SceneType type) {
  return QnSDK::SceneEntrance(type);
}

bool RewardBridge::ExtendsSceneEntrance(ExtendsSceneType type) {
  return QnSDKExtends::SceneEntrance(type);
}

bool RewardBridge::IsUSD() {
  if (!FrameConst::loginInfo) return false;
  return Upper(FrameConst::loginInfo->accountDto.currency) == QnSDK::kCardCurrencyCode;
}

// Before login the interface language decides; after it only the account's currency does, whatever
// the language is.
bool RewardBridge::IsIDLanguage() {
  if (!FrameConst::loginInfo) return frame::Localization::getLanguage() == ingame::kWholeMoneyLanguage;
  return Upper(FrameConst::loginInfo->accountDto.currency) == DoubleExtensions::kIdrCurrencyCode;
}

std::string RewardBridge::GetCurrencyString(double amount) {
  // The login state goes along as the second argument, so the same amount is passed on differently
  // before and after login.
  return DoubleExtensions::ToCurrencyString(amount, HasInit());
}

// The first report only sets the starting balance: it fills the player data, then announces it,
// and sends no increase message. Later reports compare with the stored amount and announce a rise:
// 12.5 to 15 notifies, 15 to 10 does not.
void RewardBridge::DiamondUpdate(double amount, double newBonus) {
  balance = amount;
  bonus = newBonus;
  game::PlayerData& data = game::PlayerData::I();
  if (!balanceReceived) {
    data.SetDiamond(static_cast<float>(balance));
    data.SetBonus(static_cast<float>(bonus));
    frame::IdMessageBus::Notify(frame::SDKInitDiamond::Id(), static_cast<float>(balance));
    balanceReceived = true;
    return;
  }
  // The comparison must come before SetDiamond overwrites the old amount, so receivers of this
  // message still find the old balance in the player data. The new amount is narrowed to float
  // just as the stored one was.
  if (static_cast<float>(balance) > data.Diamond())
    frame::IdMessageBus::Notify(frame::DiamondIncreasedMessage::Id());
  data.SetDiamond(static_cast<float>(balance));
  data.SetBonus(static_cast<float>(bonus));
}

platform::Promise<std::int32_t> RewardBridge::InvitedNum() {
  const double now = frame::GameClock::GetRealtimeSinceStartup();
  // -1 means no count was received yet. A count is reused until it is kInvitedNumCacheSeconds old;
  // after that, or before the first reply, each call sends its own request.
  if (invitedNum != -1 && now - invitedNumTime < kInvitedNumCacheSeconds)
    return platform::Promise<std::int32_t>::Resolved(invitedNum);
  platform::Promise<std::int32_t> promise;
  RequestInvitedNum(promise);
  return promise;
}

// Resolves the promise with 0 on failure, so callers cannot tell a failure from no invited users.
// The failure is not cached, and the next InvitedNum asks again unless an earlier count is still
// fresh.
void RewardBridge::RequestInvitedNum(platform::Promise<std::int32_t> promise) {
  auto fail = [promise](const std::string& msg) {
    platform::Log::Warning("RewardBridge: invited users: " + msg);
    promise.Resolve(0);
  };
  if (!ports::OldInvitedReqConfig.IsSet()) {
    // Called with null handlers only for the hook's own "not linked" line, as in ShowOrFail; the
    // promise is then settled here.
    ports::OldInvitedReqConfig(nullptr, nullptr);
    fail(std::string(ports::kFeatureAbsentText));
    return;
  }
  ports::OldInvitedReqConfig(
      [promise](std::int32_t invitedUserNum) {
        // Time and count are stored together before the promise resolves, so a handler that asks
        // again gets the cached value.
        RewardBridge& self = RewardBridge::Instance();
        self.invitedNumTime = frame::GameClock::GetRealtimeSinceStartup();
        self.invitedNum = invitedUserNum;
        promise.Resolve(invitedUserNum);
      },
      fail);
}

namespace {

// The step of the achievement cycle the reply has reached (0 when the cycle just turned).
std::int32_t AchieveStep(const OvData_Achievement& data) {
  // An empty score list would mean a division by zero, so the raw level is used then. With 5
  // scores, level 7 gives step 2 and level 5 gives step 0.
  const auto n = static_cast<std::int32_t>(data.config.scores.size());
  return n == 0 ? data.ads.currentLevel : data.ads.currentLevel % n;
}

}  // namespace

// Both handlers share one callable, and a null result is replaced by an empty function so neither
// needs a check. A failed request answers 0, the same as a cycle that just turned.
void RewardBridge::GetAchieveData(std::function<void(std::int32_t)> result) {
  auto answer =
      std::make_shared<std::function<void(std::int32_t)>>(result ? std::move(result) : [](std::int32_t) {});
  AchievementModel::Instance().GetData(
      false,
      [answer](const std::shared_ptr<OvData_Achievement>& data) {
        const std::int32_t step = AchieveStep(*data);
        platform::Log::Info("RewardBridge: achievement step " + std::to_string(step + 1));
        (*answer)(step);
      },
      [answer](const std::string&) { (*answer)(0); });
}

// Runs result once the settlement view has been requested, not when it closes, and also when the
// reward request fails.
void RewardBridge::ShowAchieveReward(std::function<void()> result) {
  auto done = std::make_shared<std::function<void()>>(result ? std::move(result) : [] {});
  AchievementModel::Instance().ReachReward(
      true,
      [done](const std::shared_ptr<OvData_Achievement>& data) {
        std::int32_t step = AchieveStep(*data);
        // Step 0 after a reached reward means the last step was completed: with 5 scores, level 5
        // is logged as step 5, not 0. The number serves the log only; the view receives the data
        // itself.
        if (step == 0 && !data->config.scores.empty())
          step = static_cast<std::int32_t>(data->config.scores.size());
        platform::Log::Info("RewardBridge: achievement reward at step " + std::to_string(step));
        ShowOrFail(ports::SettlementModelShow, SceneListener(SceneType::Achievement), data,
                   SceneType::Achievement);
        (*done)();
      },
      [done](const std::string&) { (*done)(); });
}

void RewardBridge::TrackGameIn(std::int32_t level) {
  SDKReport::TrackGameIn(level);
}

void RewardBridge::TrackGamePass(std::int32_t level) {
  SDKReport::TrackGamePass(level);
}

void RewardBridge::TrackKeyEvent(const std::vector<std::string>& values) {
  SDKReport::TrackKeyEvent(values);
}

void RewardBridge::TrackLevel(const std::string& key, std::int32_t level) {
  TrackModel::ReportEvent(
      key,
      {{std::string(kTrackLevelKey), std::to_string(level)},
       {std::string(kTrackSourceKey), std::string(kTrackSourceValue)}},
      [] { platform::Log::Info("RewardBridge: level report sent"); },
      [] { platform::Log::Info("RewardBridge: level report failed"); });
}

void RewardBridge::ReportUserProfile() {
  TrackModel::ReportUserProfile(
      {{std::string(kUserProfileKey), std::string(kUserProfileValue)}},
      [] { platform::Log::Info("RewardBridge: user profile sent"); },
      [] { platform::Log::Info("RewardBridge: user profile failed"); });
}

// Counts one passed level towards the newcomer task.
void RewardBridge::AddNewcomer() {
  UserScoreInfo::AddNewcomerWelfareData(UserScoreInfo::NewcomerWelfareTaskType::game_level, 1);
}

void RewardBridge::AddChristmas() {
  ports::ChristmasTaskAddLevel();
}

void RewardBridge::RemoveBubbleBox() {
  ports::BubbleModelRemove();
}

void RewardBridge::RemoveFloatBox() {
  ports::FloatModelRemove();
}

void RewardBridge::OpenBubbleBox() {
  ShowOrFail(ports::BubbleModelShow, SceneListener(SceneType::BubbleBox), platform::Vector3{0, 300, 0});
}

void RewardBridge::OpenFloatBox() {
  ShowOrFail(ports::FloatModelShow, SceneListener(SceneType::FloatBox));
}

void RewardBridge::OpenPopupBox() {
  ShowOrFail(ports::PopupBoxModelShowWithoutLoading, SceneListener(SceneType::PopupBox));
}

void RewardBridge::OpenOfflineBox() {
  // With the entrance closed this returns silently, and no listener is created or told of a
  // failure.
  if (!SceneEntrance(SceneType::OfflineBox)) return;
  ShowOrFail(ports::OfflineBoxModelAutoShow, SceneListener(SceneType::OfflineBox));
}

void RewardBridge::OpenSignInView() {
  // Gated like the offline box, whereas the scratch card and the turntable below go straight to
  // their hooks.
  if (!SceneEntrance(SceneType::SignIn)) return;
  ShowOrFail(ports::SignInModelAutoShow, SceneListener(SceneType::SignIn));
}

void RewardBridge::OpenScratchCard() {
  ShowOrFail(ports::ScratchCardModelShow, SceneListener(SceneType::ScratchCard));
}

void RewardBridge::OpenTurntable() {
  ShowOrFail(ports::TurntableModelShow, SceneListener(SceneType::Turntable));
}

// Opens the NewLuckyWheel scene, whose view name the listener carries.
void RewardBridge::OpenSlot() {
  ShowExtends(ExtendsSceneType::NewLuckyWheel, GuideListener(ingame::kNewWheelViewName));
}

void RewardBridge::OpenNewcomer() {
  ShowExtends(ExtendsSceneType::NewcomerWelfare, GuideListener(ingame::kNewcomerViewName));
}

void RewardBridge::OpenGuessColor() {
  ShowExtends(ExtendsSceneType::GuessColor, GuideListener(ingame::kGuessColorViewName));
}

void RewardBridge::OpenBonusPool() {
  SDKExtendsReport::Report(kBonusPoolEvent);
  // The guide mask is taken down before the view is requested. No listener is passed, so a missing
  // feature is only logged.
  game::ports::HideGuideMask();
  ShowExtends(ExtendsSceneType::BonusPool, nullptr);
}

void RewardBridge::OpenMedia() {
  ShowExtends(ExtendsSceneType::WeMedia, nullptr);
}

void RewardBridge::ShowQuestion() {
  ShowExtends(ExtendsSceneType::Question, nullptr);
}

void RewardBridge::OpenNoviceTask() {
  // The manager may not exist, in which case nothing happens.
  if (SDKManager* m = SDKManager::Instance()) m->GuideDailyBonus();
}

void RewardBridge::ShowDailyTaskGuide() {
  // Shows the guide once per bridge instance. The flag is set before the hook is called, so a
  // repeated call from inside it returns at once.
  if (dailyTaskGuideShown) return;
  dailyTaskGuideShown = true;
  ports::DailyTaskShowGuideView();
}

void RewardBridge::OpenRateGuide() {
  RateGuideModel::OpenRateGuide();
}

void RewardBridge::ShowBanner() {
  AdModel::ShowBanner(kBannerEntrance);
}

void RewardBridge::HideBanner() {
  AdModel::HideBanner(kBannerEntrance);
}

// Two reserved indices open the malls and are tested first, so they are not looked up as
// configuration rows. Any other index must name a row; a bad one is logged and nothing opens.
void RewardBridge::Withdraw(std::int32_t sysCodeIdx) {
  if (sysCodeIdx == kCurrencyMallIndex) {
    SDKExtendsReport::Report(kCurrencyMallEvent);
    ShowExtends(ExtendsSceneType::CurrencyMall, GuideListener(ingame::kCurrencyMallViewName));
    return;
  }
  if (sysCodeIdx == kPointsMallIndex) {
    ShowExtends(ExtendsSceneType::PointsMall, GuideListener(ingame::kPointsMallViewName));
    return;
  }
  const std::optional<std::string> sysCode = SysCodeAt(sysCodeIdx, "Withdraw");
  if (!sysCode) return;
  ports::WithdrawModelOpenWithdraw(*sysCode, [](const std::string&) {});
}

// Sends a fixed amount under fixed codes and ignores the outcome, so a failure goes unnoticed by
// the caller.
void RewardBridge::AddUserScore() {
  ScoreSysModel::AddUserScore(
      std::string(kScoreSysCode), std::string(kScoreCoinCode), std::string(kScoreBackup), kAddUserScoreCoins,
      [](const CoinSysCreditsModel&) {}, [] {});
}

// An unknown row calls failure at once, before returning and without sending a request. Either
// handler may be null.
void RewardBridge::SubUserScore(std::int32_t sysCodeIdx, const std::string& coinCode, double nCount,
                                std::function<void()> success, std::function<void()> failure) {
  const std::optional<std::string> sysCode = SysCodeAt(sysCodeIdx, "SubUserScore");
  if (!sysCode) {
    if (failure) failure();
    return;
  }
  ScoreSysModel::SubUserScore(
      *sysCode, coinCode, std::string(kScoreBackup), nCount,
      [success = std::move(success)](const CoinSysCreditsModel&) {
        // The caller's handler runs before the score info is loaded again, so it should not expect
        // the reduced score there yet.
        if (success) success();
        ScoreInfoSys::InitUserScoreInfo();
      },
      [failure = std::move(failure)] {
        if (failure) failure();
      });
}

void RewardBridge::GetCoinConfigList() {
  ScoreSysModel::GetCoinConfigList([](const std::vector<CoinSysConfig>&) {}, [] {});
}

void RewardBridge::GetUserCoinInfo() {
  ScoreSysModel::GetUserCoinInfo(
      std::string(kScoreSysCode), [](const CoinSysModel&) {}, [] {});
}

void RewardBridge::GetUserCoinInfoSysCode() {
  ScoreSysModel::GetUserCoinInfoSysCode(
      std::string(kScoreSysCode), std::string(kScoreCoinCode), [](const std::string&) {}, [] {});
}

void RewardBridge::GenerateCoinSysCode() {
  ScoreSysModel::GenerateCoinSysCode(
      std::string(kScoreSysCode), [](const CoinSysConfig&) {}, [] {});
}

// Hands on both rebate amounts narrowed from their stored type to float; a null action is ignored.
void RewardBridge::AdRebate(std::function<void(float addCoin, float addBonus)> action) {
  AdRebateModel::ReqFinished([action = std::move(action)](const AdRebateInfo& info) {
    if (action) action(static_cast<float>(info.addCoin), static_cast<float>(info.addBonus));
  });
}

void RewardBridge::AddCustomGold(std::function<void(double)> action) {
  QnSDKCommon::ShowLoading();
  CustomCoinModel::ReqAddCoin([action = std::move(action)](double amount) {
    // The loading view is taken down before the action runs, so whatever the action opens is not
    // covered by it.
    QnSDKCommon::HideLoading();
    // The action gets 0 for any amount that is not positive: -1 becomes 0, while 25 stays 25.
    if (action) action(amount > 0 ? amount : 0);
  });
}

void RewardBridge::SetWithdrawSpin(std::int32_t times) {
  // The spin count is stored as the currency mall's game level.
  ports::CurrencyMallSetGameLevel(times);
}

void RewardBridge::SetWithdrawGold() {
  const double gold = game::PlayerData::I().Gold();
  // Writes only when the amounts differ by more than about 0.00000012, so an unchanged balance
  // causes no write.
  if (std::abs(gold - ports::CurrencyMall::GameCoin()) > std::numeric_limits<float>::epsilon())
    ports::CurrencyMall::SetGameCoin(gold);
}

// Moves the account to the first entry of kLargeCardCountries and logs in again. Needs a finished
// InitSDK login, a user id of at least 1 and a non-empty country; otherwise no request is sent.
void RewardBridge::ChangeCountryCode() {
  if (!HasInit() || !FrameConst::loginInfo) return;
  const std::int64_t userId = FrameConst::loginInfo->accountDto.userId;
  const std::string target(ingame::kLargeCardCountries[0]);
  if (userId < 1 || target.empty()) {
    platform::Log::Info("RewardBridge: no account to move to another country");
    return;
  }
  // The parameters travel in the query of a GET request, so the body passed below is an empty
  // string.
  frame::ServerRequestOptions options;
  options.get = true;
  options.query = frame::QueryPairs{{std::string(kCountrySourceKey), std::string(kCountrySourceValue)},
                                    {std::string(kUserIdKey), std::to_string(userId)},
                                    {std::string(kCountryKey), target}};
  frame::StartRequest(frame::SendServerRequest<AccountCountry>(
                          FrameConst::AccountServerHost() + std::string(kAccountServerPath), std::string(),
                          [target](const AccountCountry&) {
                            // The login data is checked again because it may have been replaced or
                            // dropped while the request was under way.
                            if (FrameConst::loginInfo) FrameConst::loginInfo->accountDto.countryCode = target;
                            platform::Log::Info("RewardBridge: account moved to " + target);
                            // Logs in again after the local country is updated, through the
                            // variant that ignores the result and leaves the InitSDK wiring alone.
                            RewardBridge::Instance().SDKInit();
                          },
                          [](std::int64_t code, const std::string& msg) {
                            // No reply at all is only logged; a refusal by the server also takes
                            // down the loading view.
                            if (code == frame::kNoReplyCode) {
                              platform::Log::Info("RewardBridge: country change failed: " + msg);
                              return;
                            }
                            QnSDKCommon::HideLoading();
                            platform::Log::Info("RewardBridge: country change refused: " + msg);
                          },
                          options),
                      "RewardBridge: country change: ");
}

}  // namespace reward
