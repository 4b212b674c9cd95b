#pragma once
// The player's reward balance as the game shows it, with one change action for every new balance,
// and the stored counters of the newcomer-welfare tasks and the malls' game level.
//
// The balance and the counters depend on features that stand above the core (bonus pool, currency
// mall, newcomer welfare, offer wall), reached through reward/core/ports.h, and on the entry
// configuration and the custom coins, which are called directly.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/action.h"
#include "reward/core/ad_rebate_coin_info.h"

namespace reward {

class UserScoreInfo {
 public:
  enum class NewcomerWelfareTaskType { game_level = 0, install = 1, ad_num = 2, invite = 3 };

  // One offer of the offer wall, as far as the install count reads it.
  struct Offer {
    std::int32_t invitedType = 0;
    std::string pkgName;
  };

  // Stored-setting keys of the counters.
  static constexpr std::string_view kGameLevelCounterKey = "reward.newcomerWelfare.game_level";
  static constexpr std::string_view kInstallCounterKey = "reward.newcomerWelfare.install";
  static constexpr std::string_view kAdNumCounterKey = "reward.newcomerWelfare.ad_num";
  static constexpr std::string_view kInviteCounterKey = "reward.newcomerWelfare.invite";
  static constexpr std::string_view kGameLevelKey = "reward.gameLevel";

  // Raised with (balance, total bonus) on every balance report.
  static platform::Action<double, double> balanceChanged;
  // The last bonus-pool record; absent until the first answer.
  static std::optional<QnAdRebateCoinInfo> coinInfo;

  // Forgets the record and the handlers (tests).
  static void Reset();

  // After login: loads the balance (unless the `Balance` switch is 0), re-publishes the custom-coin
  // balance and fetches the custom-coin total when the entry configuration asks for it.
  static void InitUserScoreInfo();
  static void UpdateScore(double balance);
  static void UpdateScore(double balance, double bonus);
  // Today's bonus plus yesterday's while it is not taken; 0 without a record.
  static double GetTotalBonus();

  // Counts only once the newcomer guide is done.
  static void AddNewcomerWelfareData(NewcomerWelfareTaskType taskType, std::int32_t count);
  // Stores and returns `count`; a type outside the enumeration stores nothing and gives 0.
  static std::int32_t SetNewcomerWelfareData(NewcomerWelfareTaskType taskType, std::int32_t count);
  static std::int32_t SetNewcomerWelfareData(std::string_view taskType, std::int32_t count);
  static std::int32_t GetNewcomerWelfareData(NewcomerWelfareTaskType taskType);
  static std::int32_t GetNewcomerWelfareData(std::string_view taskType);
  // Counts offers that were installed (or invited) since the last count.
  static void CheckInstalledCount();

  // The type's text as the newcomer-welfare data writes it; nothing outside the enumeration.
  static std::optional<std::string_view> TaskTypeText(NewcomerWelfareTaskType taskType);
  static std::optional<NewcomerWelfareTaskType> TaskTypeFromText(std::string_view text);

  static std::int32_t NewcomerWelfareGame_level();
  static void SetNewcomerWelfareGame_level(std::int32_t value);
  static std::int32_t NewcomerWelfareInstall();
  static void SetNewcomerWelfareInstall(std::int32_t value);
  static std::int32_t NewcomerWelfareAd_num();
  static void SetNewcomerWelfareAd_num(std::int32_t value);
  static std::int32_t NewcomerWelfareInvite();
  static void SetNewcomerWelfareInvite(std::int32_t value);
  static std::int32_t GameLevel();
  static void SetGameLevel(std::int32_t value);
};

}  // namespace reward
