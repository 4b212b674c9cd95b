#pragma once
// The reward layer's entry: logs the player in through the device side and, on success, stores the
// login record and advertisement header, synchronises the clock, resets the daily counters, sets
// the account's currency and starts the work that needs the login. Also answers whether the server
// has switched a reward scene on.
//
// Features above the core that the login starts are reached through the hooks of
// reward/core/ports.h; the configuration fetches and the login report are called directly.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/platform_util.h"
#include "reward/core/login_info.h"
#include "reward/core/scene_type.h"

namespace reward {

class QnSDK {
 public:
  using LoginSuccess = std::function<void(const LoginInfo&)>;
  using LoginFail = std::function<void()>;

  // The scrolling notice of the entry configuration's announcements.
  struct Marquee {
    std::string content;
    std::int64_t interval = 0;
  };
  // What the login reads of the entry configuration.
  struct EntryConfig {
    // Absent when no reply had them: the device side then keeps its own.
    std::optional<std::int32_t> dailyAdLimit;
    std::optional<std::int32_t> userDailyAdNum;
    // Absent when the configuration has no announcements or they have no marquee.
    std::optional<Marquee> marquee;
  };

  // Stored settings: the local day of year of the first SDKInit ever, and the synchronised day of
  // year of the last daily reset.
  static constexpr std::string_view kFirstLaunchDayKey = "reward.firstLaunchDay";
  static constexpr std::string_view kLastResetDayKey = "reward.lastResetDay";

  // Currency codes with a withdrawal screen of their own; the dispatch compares against these.
  static constexpr std::string_view kThbCurrencyCode = "THB";
  static constexpr std::string_view kBrlCurrencyCode = "BRL";
  static constexpr std::string_view kRubCurrencyCode = "RUB";
  static constexpr std::string_view kPhpCurrencyCode = "PHP";
  static constexpr std::string_view kNgnCurrencyCode = "NGN";
  static constexpr std::string_view kTryCurrencyCode = "TRY";
  // The gift cards' currency. The credit card's cash-outs in it withdraw at once, to the card's
  // payout method.
  static constexpr std::string_view kCardCurrencyCode = "USD";
  static constexpr std::string_view kCardWithdrawType = "virtual_card";

  // Upper-case country code -> {currency code, currency symbol}.
  using CurrencyTable = std::map<std::string, std::array<std::string, 2>, std::less<>>;
  static const CurrencyTable& Currencys();

  // Returns at once; later at most one of the actions runs. Either may be empty.
  static void SDKInit(LoginSuccess success, LoginFail fail, bool isAutoInitScoreInfo);
  // Logs in again and hands the new record to `success` without storing anything.
  static void LoginAgain(LoginSuccess success, LoginFail fail);
  static void RequestIDFA(bridge::TextAction action);
  // Once per synchronised day of year: raises ports::DailyReset, so every daily model's played
  // count goes back to 0.
  static void ResetSceneCurrentLevel();
  // False without a login record and for scene types without a switch.
  static bool SceneEntrance(SceneType type);
};

}  // namespace reward
