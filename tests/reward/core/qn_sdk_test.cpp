/*
 * Drives the login flow through a fake device and checks what each kind of reply does to shared
 * state. Start registers the success and fail callbacks, Answer feeds a text of the form
 * status|record|header to the last action the device kept, and the tests then read the login
 * record, the advertisement header, the server clock, the settings and the trace. The trace is one
 * list that hooks, reports and requests append to, so the order of side effects can be compared as
 * a whole. Tests that check this order call LinkEverything before Start, since a hook that is not
 * linked records nothing.
 */
#include "reward/core/qn_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "config_support.h"
#include "frame/net/net_utils.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "reward/core/double_extensions.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/time_mgr.h"
#include "reward/core/user_score_info.h"
#include "support/engine_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using reward::FrameConst;
using reward::QnSDK;
using reward::SceneType;

// Keeps the login actions so a test answers them when it likes.
class FakeDevice : public bridge::PlatformUtilDefault {
 public:
  void SDKInit(bridge::TextAction callback) override { logins.push_back(std::move(callback)); }
  void LoginAgain(bridge::TextAction callback) override { secondLogins.push_back(std::move(callback)); }
  void SetAdLimitConfig(std::int32_t dailyAdLimit, std::int32_t userDailyAdNum) override {
    adLimits.emplace_back(dailyAdLimit, userDailyAdNum);
    if (trace) trace->push_back("SetAdLimitConfig");
  }
  void RequestIDFA(bridge::TextAction callback) override { idfa.push_back(std::move(callback)); }
  // The login report.
  void ReportEvent(const std::string& eventName, const bridge::TextMap& values, bridge::TextAction) override {
    // Without a trace the report is ignored. This return also guards elapsedSeen, which is
    // dereferenced below without a check, so both pointers must be set together.
    if (eventName != reward::SDKReportEvent::login || !trace) return;
    const bool ok = values.at(std::string(reward::SDKReport::kResultKey)) == bridge::kSuccessStatus;
    trace->push_back(ok ? "trackLogin ok" : "trackLogin fail");
    // The duration arrives as text and is read back as seconds, so 1500 ms between the login call
    // and its answer gives 1.5.
    elapsedSeen->push_back(std::stod(values.at(std::string(reward::SDKReport::kDurationKey))));
  }

  std::vector<bridge::TextAction> logins;
  std::vector<bridge::TextAction> secondLogins;
  std::vector<bridge::TextAction> idfa;
  std::vector<std::pair<std::int32_t, std::int32_t>> adLimits;
  std::vector<std::string>* trace = nullptr;
  std::vector<double>* elapsedSeen = nullptr;
};

constexpr const char* kHeader = R"({"sign":"HEADER-SECRET"})";
constexpr const char* kToken = "TOKEN-SECRET";
// 2026-03-01 10:00:00.999 UTC
constexpr std::int64_t kServerMs = 1'772'359'200'999;

// Builds the login record. The country defaults to lower case to exercise the upper-casing, and
// the currency and symbol are server values that a matching currency row must replace.
// extraSwitches is pasted into gameScenesMap after the last entry, so a non-empty value has to
// begin with a comma.
std::string LoginJson(std::int64_t stampMs, const std::string& country = "th",
                      const std::string& extraSwitches = "") {
  return R"({"accountDto":{"accessToken":")" + std::string(kToken) + R"(","countryCode":")" + country +
         R"(","userId":42,"currentTimeStamp":)" + std::to_string(stampMs) +
         R"(,"currency":"SRV","symbol":"S"},"configDto":{"gameScenesMap":{"Openbox__offline":1,"client_json":1,"Balance":1)" +
         extraSwitches + "}}}";
}

std::string Reply(const std::string& login, bool withHeader = true) {
  return std::string(bridge::kSuccessStatus) + "|" + login + (withHeader ? std::string("|") + kHeader : "");
}

// The configuration fetches go to the stand-in back-end.
class QnSDKTest : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    configtest::ConfigTest::SetUp();
    FrameConst::loginInfo.reset();  // the configuration fixture logs in
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "settings.db"));
    platform::WallClock::SetCurrent(clock);
    // A test moves the synchronised server time on by raising realtime, which counts seconds,
    // while the wall clock stays where it is.
    reward::TimeMgr::RealtimeSource() = [this] { return realtime; };
    bridge::PlatformUtil::SetInstance(device);
    reward::SDKConfig::Instance().sceneCfg.isAutoPopOfflineBox = true;
    reward::SDKConfig::Instance().sceneCfg.isAutoPopSignIn = true;
  }
  void TearDown() override {
    // The settings are released while their directory still exists, because dir is a member and
    // goes only after TearDown.
    platform::Settings::SetCurrent(nullptr);
    configtest::ConfigTest::TearDown();
  }

  // Every hook and the daily reset record their call in `trace`, and so do the login report and
  // the configuration requests; the entry configuration comes from the stand-in back-end.
  void LinkEverything() {
    auto note = [this](const char* name) { return [this, name] { trace.push_back(name); }; };
    reward::ports::OfflineBoxModelAutoShow.Set([this](const auto&) { trace.push_back("offlineBox"); });
    reward::ports::SignInAutoShow.Set(note("signIn"));
    dailyReset = reward::ports::DailyReset.Connect(note("daily reset"));
    reward::ports::NoticeReqCallBack.Set([this](const QnSDK::Marquee& m) {
      trace.push_back("notice " + m.content + " " + std::to_string(m.interval));
    });
    reward::ports::ReqBonusPool.Set([this](auto) { trace.push_back("balance"); });
    frame::NetUtils::SetRequestObserver([this](const platform::HttpRequest& r) {
      if (r.url.ends_with(ClientPath())) trace.push_back("clientConfig");
      if (r.url.ends_with(EntryPath())) trace.push_back("entryConfig");
    });
    device->trace = &trace;
    device->elapsedSeen = &elapsedSeen;
  }
  void ServeEntry(std::int32_t dailyAdLimit, std::int32_t userDailyAdNum, const char* marquee = nullptr) {
    nlohmann::json data = {{"dailyAdLimit", dailyAdLimit}, {"userDailyAdNum", userDailyAdNum}};
    if (marquee) data["announceConfig"] = {{"marquee", {{"content", marquee}, {"interval", 15}}}};
    Script("POST", EntryPath(), {standin::Reply::Ok(data)});
  }
  // Says only that no request is running, not whether the last one succeeded, so the caller pairs
  // it with a request count.
  bool EntryAnswered() { return !reward::EnterSDKConfigManager::Instance().IsLoading(); }

  // Both callbacks write to the trace as well as to their own record, so order and number of calls
  // can be checked.
  void Start(bool autoScore = true) {
    QnSDK::SDKInit(
        [this](const reward::LoginInfo& info) {
          trace.push_back("success");
          successes.push_back(info);
        },
        [this] {
          trace.push_back("fail");
          ++fails;
        },
        autoScore);
  }
  // Answers the last login call.
  void Answer(const std::string& reply) {
    // An assertion in a helper returns from the helper only. It keeps back() from being called on
    // an empty list, but the calling test runs on.
    ASSERT_FALSE(device->logins.empty());
    device->logins.back()(reply);
  }
  bool LogsContain(std::string_view text) const {
    for (const auto& r : logs.Records())
      if (r.message.find(text) != std::string::npos) return true;
    return false;
  }
  platform::Settings& Store() { return platform::Settings::Current(); }

  testsupport::ScopedTempDir dir;
  // In the POSIX form the sign is reversed: JST-9 means nine hours ahead of UTC, so 20:00 UTC on
  // the clock below is 05:00 the next day locally.
  testsupport::ScopedTz tz{"JST-9"};
  std::shared_ptr<platform::FakeWallClock> clock =
      std::make_shared<platform::FakeWallClock>(DateTime(2026, 3, 1, 20, 0, 0, 0, DateTimeKind::Utc));
  double realtime = 100;
  std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
  std::vector<std::string> trace;
  std::vector<double> elapsedSeen;
  std::vector<reward::LoginInfo> successes;
  int fails = 0;
  platform::ScopedConnection dailyReset;
};

// The expected list fixes the order: the report goes first, the reset comes before the balance
// request, and the caller's success callback runs last. A step moved in the login code shows up
// here as a changed list.
TEST_F(QnSDKTest, SuccessReplyStoresTheLoginAndStartsItsWorkInOrder) {
  LinkEverything();
  ServeEntry(30, 4, "big win");
  Start();
  EXPECT_TRUE(device->logins.size() == 1 && trace.empty());
  clock->Advance(platform::TimeSpan::FromMilliseconds(1500));
  Answer(Reply(LoginJson(kServerMs)));

  // The balance store asks for the entry configuration first; the login's own ask shares the request.
  const std::vector<std::string> expected = {"trackLogin ok", "daily reset",  "balance", "entryConfig",
                                             "offlineBox",    "clientConfig", "success"};
  EXPECT_EQ(trace, expected);  // sign-in has no switch, so it never opens by itself
  ASSERT_EQ(elapsedSeen.size(), 1u);
  EXPECT_DOUBLE_EQ(elapsedSeen[0], 1.5);

  ASSERT_TRUE(FrameConst::loginInfo);
  const reward::AccountDto& account = FrameConst::loginInfo->accountDto;
  EXPECT_EQ(account.userId, 42);
  // The server sent th, SRV and S. The code is stored in upper case, and the TH row of the
  // currency table replaced the other two.
  EXPECT_EQ(account.countryCode, "TH");
  EXPECT_EQ(account.currency, QnSDK::kThbCurrencyCode);
  EXPECT_EQ(account.symbol, "฿");
  ASSERT_EQ(FrameConst::AdHeader, std::optional<std::string>(kHeader));
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(successes[0].accountDto.currency, "THB");
  EXPECT_EQ(fails, 0);

  // The clock takes the whole second: the 999 ms are dropped.
  EXPECT_EQ(reward::TimeMgr::Instance().NowTime(), DateTime(2026, 3, 1, 10, 0, 0));
  // Day of the year: 31 + 28 + 1 = 60 for 1 March 2026.
  EXPECT_EQ(Store().GetInt(QnSDK::kLastResetDayKey), 60);

  // The advertisement limits reach the device only once the entry configuration arrives.
  EXPECT_TRUE(device->adLimits.empty());
  ASSERT_TRUE(PumpUntil([&] { return !device->adLimits.empty(); }));
  ASSERT_EQ(device->adLimits.size(), 1u);
  EXPECT_EQ(device->adLimits[0], std::make_pair(30, 4));
  // The notice is the last entry, so it was called after SetAdLimitConfig. Its text joins the
  // content and the interval of 15 from ServeEntry.
  EXPECT_EQ(trace.back(), "notice big win 15");

  // Neither the header nor the access token reaches the log.
  EXPECT_FALSE(LogsContain("HEADER-SECRET"));
  EXPECT_FALSE(LogsContain(kToken));
}

// With the configuration in the cache, no request stands between the login and the limits, so they
// are passed on during the reply itself and success still comes last.
TEST_F(QnSDKTest, ALaterLoginWithACachedEntryConfigurationPassesTheLimitsBeforeSuccess) {
  LinkEverything();
  ServeEntry(10, 2);
  reward::EnterSDKConfigManager::Instance().GetConfig(nullptr);
  ASSERT_TRUE(PumpUntil([&] { return reward::EnterSDKConfigManager::Instance().Cached().has_value(); }));
  Start();
  Answer(Reply(LoginJson(kServerMs)));
  const std::vector<std::string> tail(trace.end() - 2, trace.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"SetAdLimitConfig", "success"}));

  // A failed entry request hands over nothing: no limits.
  reward::EnterSDKConfigManager::Instance().RemoveConfig();
  Script("POST", EntryPath(), {standin::Reply::Error(1, "no")});
  Start();
  Answer(Reply(LoginJson(kServerMs)));
  // The first request filled the cache, the login after it needed none, and this login makes the
  // second.
  ASSERT_TRUE(PumpUntil([&] { return RequestCount(EntryPath()) == 2 && EntryAnswered(); }));
  // The single entry is from the login that used the cache.
  EXPECT_EQ(device->adLimits.size(), 1u);
}

// Each row sends one login and checks the header and the currency together. An unknown country
// such as fr is still stored in upper case, but its currency and symbol stay those of the server.
TEST_F(QnSDKTest, ReplyPartsAndCountries) {
  struct Case {
    const char* name;
    std::string country;
    bool header;
    const char* currency;
    const char* symbol;
    const char* countryAfter;
  };
  for (const Case& c : {
           Case{"indonesia, lower case", "id", true, "IDR", "Rp", "ID"},
           Case{"nigeria, mixed case", "nG", true, "NGN", "₦", "NG"},
           Case{"no row keeps the server's", "fr", true, "SRV", "S", "FR"},
           Case{"two parts keep the old header", "BR", false, "BRL", "R$", "BR"},
       }) {
    SCOPED_TRACE(c.name);
    FrameConst::AdHeader = "previous";
    Start();
    Answer(Reply(LoginJson(kServerMs, c.country), c.header));
    ASSERT_TRUE(FrameConst::loginInfo);
    EXPECT_EQ(FrameConst::loginInfo->accountDto.countryCode, c.countryAfter);
    EXPECT_EQ(FrameConst::loginInfo->accountDto.currency, c.currency);
    EXPECT_EQ(FrameConst::loginInfo->accountDto.symbol, c.symbol);
    EXPECT_EQ(FrameConst::AdHeader, c.header ? std::string(kHeader) : std::string("previous"));
  }
  EXPECT_EQ(successes.size(), 4u);
}

// Ties the table to the code that depends on it: the rupiah code of the money format and the
// currency codes named in QnSDK must occur in it.
TEST_F(QnSDKTest, CurrencyTableMatchesTheMoneyFormatAndScreens) {
  const QnSDK::CurrencyTable& table = QnSDK::Currencys();
  EXPECT_EQ(table.size(), 17u);
  EXPECT_EQ(table.at("ID")[0], reward::DoubleExtensions::kIdrCurrencyCode);
  std::set<std::string> codes;
  for (const auto& [country, row] : table) {
    // Keys must be upper case, because the login upper-cases the country and a lower-case key
    // would not match it. The unsigned char cast keeps toupper defined for negative char values.
    EXPECT_EQ(country, [](std::string s) {
      for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      return s;
    }(country));
    EXPECT_FALSE(row[1].empty()) << country;
    codes.insert(row[0]);
  }
  for (std::string_view screen :
       {QnSDK::kThbCurrencyCode, QnSDK::kBrlCurrencyCode, QnSDK::kRubCurrencyCode, QnSDK::kPhpCurrencyCode,
        QnSDK::kNgnCurrencyCode, QnSDK::kTryCurrencyCode}) {
    EXPECT_EQ(codes.count(std::string(screen)), 1u) << screen;
  }
  EXPECT_EQ(table.at("US")[1], "US");  // the row whose symbol is its key
}

// The reply carries a complete record and header, so the status alone must keep them from being
// stored. Unlike on success, the caller is told before the report is sent.
TEST_F(QnSDKTest, FailureCallsFailBeforeTheReportAndStoresNothing) {
  LinkEverything();
  reward::LoginInfo previous;
  previous.accountDto.userId = 7;
  FrameConst::loginInfo = previous;
  FrameConst::AdHeader = "old";
  // Time stands still in these tests unless moved, so an unchanged reading shows that the stamp in
  // the reply was not applied.
  const DateTime clockBefore = reward::TimeMgr::Instance().NowTime();
  Start();
  Answer(std::string(bridge::kFailureStatus) + "|" + LoginJson(kServerMs) + "|" + kHeader);
  EXPECT_EQ(trace, (std::vector<std::string>{"fail", "trackLogin fail"}));
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(successes.empty());
  EXPECT_EQ(FrameConst::loginInfo->accountDto.userId, 7);
  EXPECT_EQ(FrameConst::AdHeader, std::optional<std::string>("old"));
  EXPECT_FALSE(Store().HasKey(QnSDK::kLastResetDayKey));
  EXPECT_EQ(reward::TimeMgr::Instance().NowTime(), clockBefore);
}

TEST_F(QnSDKTest, UnknownStatusAndABrokenSuccessFailBeforeAnyStore) {
  LinkEverything();
  struct Case {
    const char* name;
    std::string reply;
    std::size_t warnings;  // an unknown status warns, a broken record is an error
  };
  const std::string success(bridge::kSuccessStatus);
  // The rows run from a bad status to records that parse but lack an object where one is needed.
  // The last is 200000 brackets deep: code that recursed once per level could run out of stack on
  // it, yet it has to end as an ordinary failure.
  for (const Case& c : {
           Case{"unknown status", "maybe|" + LoginJson(kServerMs) + "|" + kHeader, 1},
           Case{"empty reply", "", 1},
           Case{"success without a record", success, 0},
           Case{"record not an object", success + "|[1,2]|" + kHeader, 0},
           Case{"record not JSON", success + "|{\"accountDto\":" + kToken, 0},
           Case{"empty record", success + "|{}|" + kHeader, 0},
           Case{"account not an object", success + R"(|{"accountDto":[],"configDto":{}}|)" + kHeader, 0},
           Case{"record nested 200000 deep",
                success + "|" + std::string(200000, '[') + std::string(200000, ']') + "|" + kHeader, 0},
       }) {
    SCOPED_TRACE(c.name);
    trace.clear();
    fails = 0;
    logs.Clear();
    const DateTime clockBefore = reward::TimeMgr::Instance().NowTime();
    Start();
    Answer(c.reply);
    EXPECT_EQ(trace, (std::vector<std::string>{"fail", "trackLogin fail"}));
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(successes.empty());
    EXPECT_FALSE(FrameConst::loginInfo);
    EXPECT_FALSE(FrameConst::AdHeader);
    EXPECT_FALSE(Store().HasKey(QnSDK::kLastResetDayKey));
    EXPECT_EQ(reward::TimeMgr::Instance().NowTime(), clockBefore);
    EXPECT_EQ(logs.Count(platform::LogType::Warning), c.warnings);
    EXPECT_EQ(logs.Count(platform::LogType::Error), c.warnings == 0 ? 1u : 0u);
    // The token is part of the broken text in the not-JSON row, so an error line that quoted its
    // input would fail here.
    EXPECT_FALSE(LogsContain(kToken));
    EXPECT_FALSE(LogsContain("HEADER-SECRET"));
  }
}

TEST_F(QnSDKTest, FirstLaunchDayIsTheLocalDayOfTheVeryFirstCall) {
  // 20:00 UTC on 1 March is already 2 March at UTC+9.
  Start();
  // Written by the call itself, before any answer: 31 + 28 + 2 = 61.
  EXPECT_EQ(Store().GetInt(QnSDK::kFirstLaunchDayKey), 61);
  Answer(std::string(bridge::kFailureStatus));
  // Three days on, the local day is 5 March, number 64, yet neither the failed first login nor the
  // later success changes the stored 61.
  clock->Advance(platform::TimeSpan(3, 0, 0, 0));
  Start();
  Answer(Reply(LoginJson(kServerMs)));
  EXPECT_EQ(Store().GetInt(QnSDK::kFirstLaunchDayKey), 61);
}

TEST_F(QnSDKTest, DailyResetRunsOnlyOnANewServerDay) {
  LinkEverything();
  auto resets = [this] {
    std::size_t n = 0;
    for (const auto& t : trace) n += t == "daily reset" ? 1 : 0;
    return n;
  };
  Start();
  Answer(Reply(LoginJson(kServerMs)));
  EXPECT_EQ(resets(), 1u);
  Start();
  // 23:00 UTC is already 08:00 on 2 March in the fixture's zone, so the missing second reset shows
  // that the day is taken in UTC.
  Answer(Reply(LoginJson(kServerMs + 13 * 3600 * 1000)));  // 23:00 the same day
  EXPECT_EQ(resets(), 1u);
  Start();
  Answer(Reply(LoginJson(kServerMs + 14 * 3600 * 1000)));  // past midnight UTC
  EXPECT_EQ(resets(), 2u);
  EXPECT_EQ(Store().GetInt(QnSDK::kLastResetDayKey), 61);

  // The synchronised clock moving on alone also counts as a new day at the next reset.
  realtime += 24 * 3600;
  // No login is involved: the server time has reached 00:00 on 3 March, so this call alone finds
  // day 62 after the stored 61.
  QnSDK::ResetSceneCurrentLevel();
  EXPECT_EQ(resets(), 3u);
  EXPECT_EQ(Store().GetInt(QnSDK::kLastResetDayKey), 62);
}

TEST_F(QnSDKTest, SceneEntranceReadsOneSwitchPerListedScene) {
  for (int t = 0; t <= 16; ++t) EXPECT_FALSE(QnSDK::SceneEntrance(static_cast<SceneType>(t))) << t;

  struct Case {
    SceneType type;
    std::int32_t reward::GameScenesMap::*field;
  };
  const Case listed[] = {
      {SceneType::FloatBox, &reward::GameScenesMap::Openbox__float},
      {SceneType::BubbleBox, &reward::GameScenesMap::Openbox__bubble},
      {SceneType::PopupBox, &reward::GameScenesMap::Openbox__popup},
      {SceneType::OfflineBox, &reward::GameScenesMap::Openbox__offline},
      {SceneType::Slot, &reward::GameScenesMap::Slot},
      {SceneType::ScratchCard, &reward::GameScenesMap::LuckyScratch},
  };
  for (const Case& c : listed) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Only exactly 1 opens a scene; 2 and -1 would expose a check for non-zero.
    for (std::int32_t value : {0, 1, 2, -1}) {
      // A fresh record resets the other switches, so the checks below see only this one.
      FrameConst::loginInfo.emplace();
      FrameConst::loginInfo->configDto.gameScenesMap.*c.field = value;
      EXPECT_EQ(QnSDK::SceneEntrance(c.type), value == 1) << value;
      // No other listed scene follows this switch.
      for (const Case& other : listed) {
        if (other.type != c.type) {
          EXPECT_FALSE(QnSDK::SceneEntrance(other.type));
        }
      }
    }
  }
  // Scene types without a row stay closed, whatever the switches.
  FrameConst::loginInfo.emplace();
  // Going through JSON sets each field that is written out, without naming them here. The
  // assertion on Checkin makes sure that the values came back.
  auto doc = platform::json::ToValue(FrameConst::loginInfo->configDto.gameScenesMap);
  for (auto& [name, value] : doc.items()) value = 1;
  platform::json::FromValue(doc, FrameConst::loginInfo->configDto.gameScenesMap);
  ASSERT_EQ(FrameConst::loginInfo->configDto.gameScenesMap.Checkin, 1);
  for (SceneType t : {SceneType::None, SceneType::SignIn, SceneType::Turntable, SceneType::Balance,
                      SceneType::Achievement, SceneType::Loading, SceneType::AdLimit})
    EXPECT_FALSE(QnSDK::SceneEntrance(t)) << static_cast<int>(t);
}

TEST_F(QnSDKTest, WithoutAutoScoreInfoNoBalanceIsRequested) {
  LinkEverything();
  Start(false);
  Answer(Reply(LoginJson(kServerMs)));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "balance"), 0);
  EXPECT_EQ(successes.size(), 1u);
}

TEST_F(QnSDKTest, UnlinkedStepsAreSkippedWithOneLineEach) {
  // The second login is stamped one day later (86,400,000 ms), so the daily reset comes due both
  // times with nothing connected to it. The missing link is logged once, not once per login.
  for (int i = 0; i < 2; ++i) {
    Start();
    Answer(Reply(LoginJson(kServerMs + i * 86'400'000LL)));
  }
  EXPECT_EQ(successes.size(), 2u);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "OfflineBoxModel: AutoShow not linked"), 1u);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "scrolling notice not linked"), 0u) << "no marquee served";
}

TEST_F(QnSDKTest, LoginAgainHandsOverTheRecordWithoutStoringIt) {
  std::vector<std::int64_t> users;
  int failed = 0;
  // Returns a copy of the action the device received, so it stays valid when the next call grows
  // the list.
  auto again = [&] {
    QnSDK::LoginAgain([&](const reward::LoginInfo& info) { users.push_back(info.accountDto.userId); },
                      [&] { ++failed; });
    return device->secondLogins.back();
  };
  again()(Reply(LoginJson(kServerMs)));
  EXPECT_EQ(users, std::vector<std::int64_t>{42});
  EXPECT_FALSE(FrameConst::loginInfo);
  EXPECT_FALSE(FrameConst::AdHeader);
  EXPECT_FALSE(Store().HasKey(QnSDK::kLastResetDayKey));

  // One reply for each way to fail: failure status, unknown status, text that is not JSON, and an
  // object without a login.
  again()(std::string(bridge::kFailureStatus));
  again()("other|x");
  again()(std::string(bridge::kSuccessStatus) + "|nope");
  again()(std::string(bridge::kSuccessStatus) + "|{}");
  EXPECT_EQ(failed, 4);
  EXPECT_EQ(users.size(), 1u);
}

TEST_F(QnSDKTest, RequestIdfaPassesTheActionToTheBridge) {
  std::string got;
  QnSDK::RequestIDFA([&](const std::string& id) { got = id; });
  ASSERT_EQ(device->idfa.size(), 1u);
  device->idfa[0]("ad-id");
  EXPECT_EQ(got, "ad-id");
}

}  // namespace
