#pragma once
// Fixed texts of the task features, shared with the stand-in back-end.
#include <string_view>

namespace reward::tasks {

// Report values: the key and the two answers of a yes/no value.
inline constexpr std::string_view kYesNoKey = "can_withdraw";
inline constexpr std::string_view kYesText = "yes";
inline constexpr std::string_view kNoText = "no";
// Countdowns to the next day, as a time-span format.
inline constexpr std::string_view kCountdownFormat = "hh\\:mm\\:ss";
// The prize reports' type key.
inline constexpr std::string_view kPrizeTypeKey = "type";
// The payment-method text of a cash prize.
inline constexpr std::string_view kCashPaymentMethod = "cash";
// The game code that the ad-rebate request carries for a wheel spin.
inline constexpr std::string_view kNewWheelGameCode = "new_lucky_wheel";
// The eCPM report's key of the daily bonus's envelope rule.
inline constexpr std::string_view kEcpmKey = "ecpm";

// Main-server paths.
inline constexpr std::string_view kBonusPoolPath = "/bonusPool/info";
inline constexpr std::string_view kDailyBonusPath = "/dailyBonus/info";
inline constexpr std::string_view kNewWheelConfigPath = "/newWheel/config";
inline constexpr std::string_view kFriendRebatePath = "/friendRebate/info";
inline constexpr std::string_view kFriendRebateClaimPath = "/friendRebate/claim";
inline constexpr std::string_view kFriendRebateRankPath = "/friendRebate/rank";
inline constexpr std::string_view kFriendRebateRecordPath = "/friendRebate/record";
inline constexpr std::string_view kOldInvitedPath = "/oldInvited/info";
inline constexpr std::string_view kNewcomerPlanPath = "/newcomer/plan";
inline constexpr std::string_view kNewcomerTakePath = "/newcomer/take";
inline constexpr std::string_view kGuessColorConfigPath = "/guessColor/config";
inline constexpr std::string_view kGuessColorRewardPath = "/guessColor/reward";

// The tree's configuration goes to the client-configuration path with this body; the reply's
// data holds a JSON text under the key, whose member of the same key is the configuration.
inline constexpr std::string_view kChristmasConfigBody = R"({"configType":"christmas"})";
inline constexpr std::string_view kChristmasConfigKey = "christmas";
// The tree reports' tree number key.
inline constexpr std::string_view kTreeKey = "tree";
// Guess-the-colour's picked-choice key.
inline constexpr std::string_view kGuessColorChoiceKey = "index";

// The friend rebate's page keys (the rank and the coin history use them too), and its claim's key.
inline constexpr std::string_view kPageNumKey = "pageNum";
inline constexpr std::string_view kPageSizeKey = "pageSize";
inline constexpr std::string_view kCoinTypeKey = "coinType";
// The pots' coin types; the advertisement pot's is also the coin history's operate value.
inline constexpr std::string_view kAdCoinType = "invite_ad";
inline constexpr std::string_view kInviteCoinType = "invite_user";

// The newcomer plan's take key, and the plan reply's code once the plan is over.
inline constexpr std::string_view kNewcomerTaskIdKey = "taskId";
inline constexpr int kNewcomerPlanOverCode = 100;

// Stored settings.
inline constexpr std::string_view kBonusPoolAutoShowDayKey = "reward.bonusPool.autoShowDay";
inline constexpr std::string_view kDailyBonusAutoShowDayKey = "reward.dailyBonus.autoShowDay";
inline constexpr std::string_view kNewWheelRecordGuideKey = "reward.newWheel.recordGuide";
inline constexpr std::string_view kOldInvitedHasShownKey = "reward.oldInvited.hasShown";
inline constexpr std::string_view kNewcomerWelfareGuideKey = "reward.newcomerWelfare.guide";
inline constexpr std::string_view kChristmasLevelKey = "reward.christmas.level";
inline constexpr std::string_view kChristmasCurrentLevelKey = "reward.christmas.currentLevel";
inline constexpr std::string_view kChristmasCanShakeTimesKey = "reward.christmas.CanShakeTimes";
inline constexpr std::string_view kChristmasHasShakeTimesKey = "reward.christmas.HasShakeTimes";
inline constexpr std::string_view kGuessColorHandGuideKey = "reward.guessColor.handGuide";

}  // namespace reward::tasks
