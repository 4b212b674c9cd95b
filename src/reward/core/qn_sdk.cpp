/*
 * Logs the player in through the device bridge and turns the bar-separated text reply into shared
 * login state. SDKInit hands the bridge a LoginAction, which checks the status, reads the record
 * and stores it in FrameConst before it syncs the clock, resets the daily counts, fills in the
 * currency and starts the follow-up work, since those steps read the stored record or the
 * synchronised time. LoginAgain reads the same reply format but leaves the shared state alone.
 * SceneEntrance answers from the stored record's switches.
 */
#include "reward/core/qn_sdk.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "bridge/callback_registry.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "platform/data/stored.h"
#include "reward/core/config_manager.h"
#include "reward/core/double_extensions.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/time_mgr.h"
#include "reward/core/user_score_info.h"

namespace reward {

namespace {

// The day of the year of the first launch, and of the last reset of the daily played counts.
platform::Stored<int> firstLaunchDay{std::string(QnSDK::kFirstLaunchDayKey), 0};
platform::Stored<int> lastResetDay{std::string(QnSDK::kLastResetDayKey), 0};

// Changes just the letters a to z, by the fixed distance between the cases, so the result does not
// depend on the locale: "br" becomes "BR" and other bytes stay as they are.
std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The record field of a success reply: an object with an `accountDto` object, else no record (an empty
// record would store a user 0 and set the clock to 1970). Neither the text nor the reader's
// message is logged: the record carries the access token.
std::optional<LoginInfo> ReadLoginPart(const std::vector<std::string>& parts, std::string_view who) {
  // Part 0 is the status and part 1 the record, so a shorter reply falls through to the error
  // below.
  if (parts.size() >= 2) {
    auto doc = platform::json::Parse(parts[1]);
    if (doc && doc->is_object()) {
      auto account = doc->find("accountDto");
      if (account != doc->end() && account->is_object()) {
        LoginInfo login;
        // A record that fails to convert is not returned half filled; it ends at the same error as
        // a missing one.
        if (platform::json::FromValue(*doc, login)) return login;
      }
    }
  }
  platform::Log::Error("QnSDK: " + std::string(who) + " reply without a readable login record");
  return std::nullopt;
}

// Turns the exception of an unavailable bridge into a logged error and a null pointer, so the
// callers here test a pointer instead of each needing a try block.
bridge::PlatformUtil* Bridge() {
  try {
    return &bridge::PlatformUtil::GetInstance();
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("QnSDK: platform bridge unavailable: ") + e.what());
    return nullptr;
  }
}

// Shared by every login: the entry configuration's advertisement limits go to the device side,
// its marquee to the notice bar.
void OnEntryConfig(const std::optional<QnSDK::EntryConfig>& config) {
  if (!config) return;
  // Limits no reply has given: the device side keeps its own.
  if (config->dailyAdLimit && config->userDailyAdNum) {
    if (bridge::PlatformUtil* platformUtil = Bridge())
      platformUtil->SetAdLimitConfig(*config->dailyAdLimit, *config->userDailyAdNum);
  }
  if (config->marquee) ports::NoticeReqCallBack(*config->marquee);
}

// The reply handler of SDKInit. It carries the caller's actions and the time of the call, so the
// reported seconds cover the whole wait for the device side.
struct LoginAction {
  QnSDK::LoginSuccess success;
  QnSDK::LoginFail fail;
  bool isAutoInitScoreInfo = false;
  platform::DateTime callTime;

  void operator()(const std::string& reply) const {
    const std::vector<std::string> parts = bridge::SplitBars(reply);
    const double elapsed = (platform::DateTime::Now() - callTime).TotalSeconds();
    if (parts[0] == bridge::kFailureStatus) {
      platform::Log::Warning("QnSDK: login failed");
      Fail(elapsed);
      return;
    }
    if (parts[0] != bridge::kSuccessStatus) {
      // The caller waits for an answer: an unknown status is a failed login, not silence.
      platform::Log::Warning("QnSDK: login reply with an unknown status, counted as a failure");
      Fail(elapsed);
      return;
    }
    // A success without a usable record counts as a failure: nothing half-stored.
    std::optional<LoginInfo> login = ReadLoginPart(parts, "login");
    if (!login) {
      Fail(elapsed);
      return;
    }
    SDKReport::TrackLogin(elapsed, true);
    FrameConst::loginInfo = std::move(*login);
    // The header is optional: a reply of two parts keeps the one already stored.
    if (parts.size() >= 3) FrameConst::AdHeader = parts[2];
    // A reference into the stored record, so the upper-cased country code and the currency written
    // below are what later readers of FrameConst see.
    AccountDto& account = FrameConst::loginInfo->accountDto;
    // This has to come before the daily reset, which takes its day from TimeMgr; the other way
    // round the reset would be judged by the clock as it was before the login.
    TimeMgr::Instance().SyncTime(account.currentTimeStamp / 1000);
    QnSDK::ResetSceneCurrentLevel();

    // The table's keys are upper case and the lookup is exact, so "br" would miss the BR row.
    account.countryCode = UpperAscii(account.countryCode);
    const QnSDK::CurrencyTable& table = QnSDK::Currencys();
    // BR gives BRL and R$; a country without a row keeps whatever currency and symbol the record
    // already holds.
    if (auto row = table.find(account.countryCode); row != table.end()) {
      account.currency = row->second[0];
      account.symbol = row->second[1];
    }
    platform::Log::Info("QnSDK: login ok, user " + std::to_string(account.userId) + ", country " +
                        account.countryCode + ", currency " + account.currency);

    if (isAutoInitScoreInfo) UserScoreInfo::InitUserScoreInfo();
    const SceneConfig& sceneCfg = SDKConfig::Instance().sceneCfg;
    // An automatic pop-up needs both the server's switch for the scene and the flag in the scene
    // configuration.
    if (QnSDK::SceneEntrance(SceneType::OfflineBox) && sceneCfg.isAutoPopOfflineBox)
      ports::OfflineBoxModelAutoShow(nullptr);
    if (QnSDK::SceneEntrance(SceneType::SignIn) && sceneCfg.isAutoPopSignIn) ports::SignInAutoShow();
    if (FrameConst::loginInfo->configDto.gameScenesMap.client_json == 1)
      ConfigManager::Instance().GetConfig(nullptr, nullptr);
    EnterSDKConfigManager::Instance().GetConfig([](const std::optional<QnEnterSdkConfig>& config) {
      OnEntryConfig(config ? std::optional<QnSDK::EntryConfig>(ToLoginEntryConfig(*config)) : std::nullopt);
    });
    // A copy: the actions above or the caller may replace the stored record.
    const LoginInfo current = *FrameConst::loginInfo;
    if (success) success(current);
  }

  // Rejected replies end here: the caller's action runs if there is one, then the login is
  // reported as failed.
  void Fail(double elapsed) const {
    if (fail) fail();
    SDKReport::TrackLogin(elapsed, false);
  }
};

}  // namespace

// Built on the first call and then shared, so the returned reference stays valid. Codes with a
// named constant are taken from it, which keeps the table equal to what the withdrawal dispatch
// compares against.
const QnSDK::CurrencyTable& QnSDK::Currencys() {
  // Rows 1, 2, 4, 9, 14, 15 and 16 have a withdrawal screen of their own.
  static const CurrencyTable table = {
      {"ID", {std::string(DoubleExtensions::kIdrCurrencyCode), "Rp"}},
      {"TH", {std::string(kThbCurrencyCode), "฿"}},
      {"MY", {"MYR", "RM"}},
      {"BR", {std::string(kBrlCurrencyCode), "R$"}},
      {"VN", {"VND", "₫"}},
      {"JP", {"JPY", "¥"}},
      {"US", {"USD", "US"}},
      {"KR", {"KRW", "₩"}},
      {"RU", {std::string(kRubCurrencyCode), "₽"}},
      {"MX", {"MXN", "$"}},
      {"CO", {"COP", "$"}},
      {"AR", {"ARS", "$"}},
      {"IN", {"INR", "₹"}},
      {"PH", {std::string(kPhpCurrencyCode), "₱"}},
      {"NG", {std::string(kNgnCurrencyCode), "₦"}},
      {"TR", {std::string(kTryCurrencyCode), "₺"}},
      {"CN", {"CNY", "¥"}},
  };
  return table;
}

void QnSDK::SDKInit(LoginSuccess success, LoginFail fail, bool isAutoInitScoreInfo) {
  const platform::DateTime callTime = platform::DateTime::Now();
  // Set just while nothing is stored, so later launches keep the first day.
  if (!firstLaunchDay.Exists()) firstLaunchDay.Set(callTime.DayOfYear());
  bridge::PlatformUtil* platformUtil = Bridge();
  // Without a bridge neither action runs; the error logged by Bridge is the one sign of it.
  if (!platformUtil) return;
  platformUtil->SDKInit(LoginAction{std::move(success), std::move(fail), isAutoInitScoreInfo, callTime});
}

void QnSDK::LoginAgain(LoginSuccess success, LoginFail fail) {
  bridge::PlatformUtil* platformUtil = Bridge();
  if (!platformUtil) return;
  // The actions are moved into the closure because the reply may come after this call has
  // returned. No login report is sent on this path.
  platformUtil->LoginAgain([success = std::move(success), fail = std::move(fail)](const std::string& reply) {
    const std::vector<std::string> parts = bridge::SplitBars(reply);
    if (parts[0] == bridge::kFailureStatus) {
      if (fail) fail();
      return;
    }
    if (parts[0] != bridge::kSuccessStatus) {
      platform::Log::Warning("QnSDK: second login reply with an unknown status, counted as a failure");
      if (fail) fail();
      return;
    }
    std::optional<LoginInfo> login = ReadLoginPart(parts, "second login");
    if (!login) {
      if (fail) fail();
      return;
    }
    // The record goes out as it was read: the country code is not upper-cased and the currency
    // table is not applied.
    if (success) success(*login);
  });
}

void QnSDK::RequestIDFA(bridge::TextAction action) {
  if (bridge::PlatformUtil* platformUtil = Bridge()) platformUtil->RequestIDFA(std::move(action));
}

void QnSDK::ResetSceneCurrentLevel() {
  const int today = TimeMgr::Instance().NowTime().DayOfYear();
  // Compares day numbers for equality: with 41 stored, day 42 resets and a second call on day 42
  // does nothing.
  if (today == lastResetDay.Get()) return;
  platform::Log::Info("QnSDK: new day " + std::to_string(today) + ", daily played counts reset");
  // Stored before the hooks run, so a hook that leads back here finds today already done and does
  // not raise the reset again.
  lastResetDay.Set(today);
  ports::DailyReset.Invoke();
}

bool QnSDK::SceneEntrance(SceneType type) {
  if (!FrameConst::loginInfo) return false;
  const GameScenesMap& switches = FrameConst::loginInfo->configDto.gameScenesMap;
  // A switch is on at exactly 1; other values read as off.
  switch (type) {
    case SceneType::FloatBox:
      return switches.Openbox__float == 1;
    case SceneType::BubbleBox:
      return switches.Openbox__bubble == 1;
    case SceneType::PopupBox:
      return switches.Openbox__popup == 1;
    case SceneType::OfflineBox:
      return switches.Openbox__offline == 1;
    case SceneType::Slot:
      return switches.Slot == 1;
    case SceneType::ScratchCard:
      return switches.LuckyScratch == 1;
    default:
      return false;
  }
}

}  // namespace reward
