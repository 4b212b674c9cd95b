#pragma once
// The puzzle game's one road into the reward layer: it starts the reward layer, plays the
// advertisements, opens the reward views, reports play, reads the feature switches and keeps the
// reward balance as the game shows it. The game reaches it through game/ports.h, which
// reward::ingame::Install() fills; the features above the core through reward/core/ports.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/promise.h"
#include "reward/core/ad_model.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_view_life_listener.h"

namespace reward {

class RewardBridge {
 public:
  static constexpr double kGameCoinRate = 10000;
  // Stored settings of the passed-levels counter.
  static constexpr std::string_view kDayOfYearKey = "reward.bridge.dayOfYear";
  static constexpr std::string_view kLevelsTodayKey = "reward.bridge.levelsToday";
  // The invited count is asked again after this long (real seconds).
  static constexpr double kInvitedNumCacheSeconds = 120;
  // ChangeCountryCode's request to the account server.
  static constexpr std::string_view kAccountServerPath = "/user/country";
  static constexpr std::string_view kCountrySourceKey = "source";
  static constexpr std::string_view kCountrySourceValue = "game";
  static constexpr std::string_view kUserIdKey = "userId";
  static constexpr std::string_view kCountryKey = "countryCode";
  // Fixed report events and codes of the relays.
  static constexpr std::string_view kCurrencyMallEvent = "currency_mall_click";
  static constexpr std::string_view kBonusPoolEvent = "bonus_pool_click";
  static constexpr std::string_view kBannerEntrance = "game";
  static constexpr std::string_view kScoreSysCode = "game";
  static constexpr std::string_view kScoreCoinCode = "COIN";
  static constexpr std::string_view kScoreBackup = "game reward";
  static constexpr double kAddUserScoreCoins = 1000;
  static constexpr std::string_view kTrackLevelKey = "level";
  static constexpr std::string_view kTrackSourceKey = "source";
  static constexpr std::string_view kTrackSourceValue = "game";
  static constexpr std::string_view kUserProfileKey = "game";
  static constexpr std::string_view kUserProfileValue = "bubble";
  // Withdraw's fixed places: the points mall and the currency mall.
  static constexpr std::int32_t kPointsMallIndex = 2;
  static constexpr std::int32_t kCurrencyMallIndex = 3;

  // Made on first use, kept for the run.
  static RewardBridge& Instance();
  // The login started by InitSDK has succeeded: the reward layer is ready.
  static bool HasInit();

  // A fresh facade, HasInit false; the process state does it too.
  static void Reset();

  // Full start of the reward layer. Later at most one of the actions runs; either may be empty.
  // Each call adds one more balance handler, as a retry does.
  void InitSDK(std::function<void()> success, std::function<void()> fail);
  // Short start: the login without loading the balances.
  void SDKInit();
  // Plays an advertisement with a smart banner: `fail` when it cannot load, `success` when it
  // closes, whatever the reward outcome. Either may be empty.
  void AdPlay(const std::string& adPlacement, AdType adType, std::function<void()> success,
              std::function<void()> fail);

  // No login record, or its cash switch is off: the game holds back its money rewards.
  static bool AuditMode();
  // The cash switch; 0 without login record.
  static std::int32_t BalanceStatus();
  static bool SceneEntrance(SceneType type);
  static bool ExtendsSceneEntrance(ExtendsSceneType type);
  // The account's currency is the card currency.
  static bool IsUSD();
  static bool IsIDLanguage();
  static bool SelfCustomWithdraw() { return true; }
  static std::string GetCurrencyString(double amount);

  // A balance report of the reward layer: the first of the launch announces the balance, a larger
  // later one the increase; both write the player data.
  void DiamondUpdate(double amount, double bonus);
  // A passed level of the day.
  void GamePass();
  // Users the player invited; a success is kept for two minutes, a failure resolves 0.
  platform::Promise<std::int32_t> InvitedNum();
  // The achievement step reached in its cycle; 0 when the request fails.
  void GetAchieveData(std::function<void(std::int32_t)> result);
  // Claims the reached achievement reward and shows it; `result` runs in either outcome.
  void ShowAchieveReward(std::function<void()> result);

  // Reports.
  static void TrackGameIn(std::int32_t level);
  static void TrackGamePass(std::int32_t level);
  static void TrackKeyEvent(const std::vector<std::string>& values);
  static void TrackLevel(const std::string& key, std::int32_t level);
  static void ReportUserProfile();
  static void AddNewcomer();
  static void AddChristmas();

  // Views.
  static void RemoveBubbleBox();
  static void RemoveFloatBox();
  static void OpenBubbleBox();
  static void OpenFloatBox();
  static void OpenPopupBox();
  static void OpenOfflineBox();
  static void OpenSignInView();
  static void OpenScratchCard();
  static void OpenTurntable();
  // The new lucky wheel.
  static void OpenSlot();
  static void OpenNewcomer();
  static void OpenGuessColor();
  static void OpenBonusPool();
  static void OpenMedia();
  static void ShowQuestion();
  static void OpenNoviceTask();
  void ShowDailyTaskGuide();
  static void OpenRateGuide();
  static void OpenLuckyDraw() {}
  static void OpenIntegralWall() {}
  static void OpenInviteTask() {}
  static void OpenFriendsPrize() {}
  static void ShowBanner();
  static void HideBanner();
  // The points mall (2), the currency mall (3), or the withdrawal page of the coin system in that
  // row of the configuration; an index without a row is refused with one error line.
  static void Withdraw(std::int32_t sysCodeIdx);

  // Coin system relays.
  static void AddUserScore();
  // Takes `nCount` from the coin system of that configuration row; an index without a row runs
  // `failure` after one error line.
  static void SubUserScore(std::int32_t sysCodeIdx, const std::string& coinCode, double nCount,
                           std::function<void()> success, std::function<void()> failure);
  static void GetCoinConfigList();
  static void GetUserCoinInfo();
  static void GetUserCoinInfoSysCode();
  static void GenerateCoinSysCode();
  static void AdRebate(std::function<void(float addCoin, float addBonus)> action);
  static void AddCustomGold(std::function<void(double)> action);
  static void SetWithdrawSpin(std::int32_t times);
  static void SetWithdrawGold();
  // Moves the account to the first large-card country on the account server and logs in again.
  void ChangeCountryCode();

  std::int32_t DayOfYear() const { return dayOfYear; }
  std::int32_t LevelsToday() const { return levelsToday; }
  double Balance() const { return balance; }
  double Bonus() const { return bonus; }
  bool DailyTaskGuideShown() const { return dailyTaskGuideShown; }

 private:
  // Starts the passed-levels count again on a new day of the game clock.
  void RollDay();
  void RequestInvitedNum(platform::Promise<std::int32_t> promise);

  bool balanceReceived = false;
  bool dailyTaskGuideShown = false;
  std::int32_t dayOfYear = 0;
  std::int32_t levelsToday = 0;
  double balance = -1;
  double bonus = -1;
  std::int32_t invitedNum = -1;
  double invitedNumTime = -999;
};

}  // namespace reward
