/*
 * Checks how analytics and attribution reports leave the reward core. A fake device stands in for
 * the platform bridge and keeps each call, so a test can compare names and values and then play
 * the device by answering the stored callback. The reporters build the values and log a line, and
 * TrackModel passes the call on and turns the answer into a success or fail action. Settings,
 * login data and the bridge are process-wide, so the fixture sets or clears them around each test.
 */
#include "reward/core/sdk_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/settings.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/track_model.h"
#include "support/temp_dir.h"

namespace {

using bridge::TextMap;
using reward::SDKExtendsAFReport;
using reward::SDKExtendsReport;
using reward::SDKReport;
using reward::TrackModel;

// Tells which device method received the report, since analytics and attribution may carry the
// same event name.
enum class Kind { Event, AFEvent, UserProfile };

// One call as the device saw it. The answer is moved in here and runs when a test calls it, so the
// time between sending and answering is in the test's hands.
struct Sent {
  Kind kind = Kind::Event;
  std::string name;
  TextMap values;
  bridge::TextAction answer;  // empty for attribution events
};

// Keeps every report call so a test can look at it and answer it.
class FakeDevice : public bridge::PlatformUtilDefault {
 public:
  void ReportEvent(const std::string& eventName, const TextMap& values,
                   bridge::TextAction callback) override {
    // Throwing comes before recording, so a call that failed leaves nothing in the list.
    if (throws) throw std::runtime_error("device gone");
    sent.push_back({Kind::Event, eventName, values, std::move(callback)});
  }
  void ReportAFEvent(const std::string& eventName, const TextMap& values) override {
    if (throws) throw std::runtime_error("device gone");
    // Attribution has no callback in this interface, so the empty function marks that there is
    // nothing to answer.
    sent.push_back({Kind::AFEvent, eventName, values, {}});
  }
  void ReportUserProfile(const TextMap& userData, bridge::TextAction callback) override {
    if (throws) throw std::runtime_error("device gone");
    sent.push_back({Kind::UserProfile, {}, userData, std::move(callback)});
  }
  // Login requests are held unanswered and apart from the reports, so a test can first check that
  // one was made and then decide how it ends.
  void SDKInit(bridge::TextAction callback) override { logins.push_back(std::move(callback)); }

  std::vector<Sent> sent;
  std::vector<bridge::TextAction> logins;
  // Makes the report methods fail as if the device had gone away. Login requests are not affected.
  bool throws = false;
};

class SDKReportTest : public ::testing::Test {
 protected:
  // Each test gets its own settings file, so a stored count cannot carry over to the next one.
  SDKReportTest() {
    platform::Log::SetEchoToStderr(false);
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "settings.db"));
    bridge::PlatformUtil::SetInstance(device);
  }
  // Undoes the shared state, including login data that just some tests fill in. Clearing it here
  // means those tests need no cleanup of their own.
  ~SDKReportTest() override {
    reward::FrameConst::loginInfo.reset();
    reward::FrameConst::AdHeader.reset();
    bridge::PlatformUtil::SetInstance(nullptr);
    platform::Settings::SetCurrent(nullptr);
    platform::Log::SetEchoToStderr(true);
  }

  testsupport::ScopedTempDir dir;
  std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
  // Collects the log lines of the test, on which the checks for counts and contents rely.
  platform::LogCapture logs;
};

// The key constants are string views, which do not convert to a string by themselves inside a map
// initialiser.
std::string K(std::string_view key) {
  return std::string(key);
}

// Pins the exact event name, channel and values of each reporter. Durations in seconds become text
// with two decimals, so 1.234 gives "1.23", and a negative one is raised to "0.00". Online time is
// a whole number of minutes and has no decimals.
TEST_F(SDKReportTest, EachReporterSendsItsEventNameAndValues) {
  struct Case {
    const char* label;
    std::function<void()> call;
    Kind kind;
    std::string name;
    TextMap values;
  };
  const std::string ok(bridge::kSuccessStatus);
  const std::string no(bridge::kFailureStatus);
  const std::vector<Case> cases = {
      {"login ok",
       [] { SDKReport::TrackLogin(1.234, true); },
       Kind::Event,
       "sdk_login",
       {{K(SDKReport::kDurationKey), "1.23"}, {K(SDKReport::kResultKey), ok}}},
      {"login failed",
       [] { SDKReport::TrackLogin(0.5, false); },
       Kind::Event,
       "sdk_login",
       {{K(SDKReport::kDurationKey), "0.50"}, {K(SDKReport::kResultKey), no}}},
      {"login with a clock that jumped back",
       [] { SDKReport::TrackLogin(-3, true); },
       Kind::Event,
       "sdk_login",
       {{K(SDKReport::kDurationKey), "0.00"}, {K(SDKReport::kResultKey), ok}}},
      {"double reward",
       [] { SDKReport::TrackDoubleReward(2, "settlement"); },
       Kind::Event,
       "sdk_double_reward",
       {{K(SDKReport::kDurationKey), "2.00"}, {K(SDKReport::kPageKey), "settlement"}}},
      {"online time",
       [] { SDKReport::TrackOnlineTime(17); },
       Kind::Event,
       "online_time",
       {{K(SDKReport::kDurationKey), "17"}}},
      {"game in without values",
       [] { SDKReport::TrackGameIn(3); },
       Kind::Event,
       "game_in",
       {{K(SDKReport::kLevelKey), "3"}}},
      {"game in keeps the caller's values",
       [] {
         // The caller's values are kept and the level is added to them.
         SDKReport::TrackGameIn(5, TextMap{{"type", "daily"}});
       },
       Kind::Event,
       "game_in",
       {{K(SDKReport::kLevelKey), "5"}, {"type", "daily"}}},
      {"game pass overrides a stale level",
       [] {
         // When the caller's map already has a level, the argument wins: "old" becomes "12".
         SDKReport::TrackGamePass(12, TextMap{{K(SDKReport::kLevelKey), "old"}});
       },
       Kind::Event,
       "game_pass",
       {{K(SDKReport::kLevelKey), "12"}}},
      {"achievement ad show", [] { SDKReport::AchievementAdShow(); }, Kind::Event, "achievement_ad_show", {}},
      {"achievement ad click",
       [] { SDKReport::AchievementAdClick(); },
       Kind::Event,
       "achievement_ad_click",
       {}},
      {"achievement ad success",
       [] { SDKReport::AchievementAdSuccess(); },
       Kind::Event,
       "achievement_ad_success",
       {}},
      {"achievement ad failed",
       [] { SDKReport::AchievementAdFailed(); },
       Kind::Event,
       "achievement_ad_failed",
       {}},
      {"core report without a map", [] { SDKReport::Report("custom"); }, Kind::Event, "custom", {}},
      {"invite entrance show",
       [] { SDKExtendsReport::TrackInviteEntranceShow(); },
       Kind::Event,
       "invite_entrance_show",
       {}},
      {"invite entrance click",
       [] { SDKExtendsReport::TrackInviteEntranceClick(); },
       Kind::Event,
       "invite_entrance_click",
       {}},
      {"invite page show",
       [] { SDKExtendsReport::TrackInvitePageShow(); },
       Kind::Event,
       "invite_page_show",
       {}},
      {"invite click", [] { SDKExtendsReport::TrackInviteClick(); }, Kind::Event, "invite_click", {}},
      {"extension report",
       [] {
         SDKExtendsReport::Report("withdraw_show", TextMap{{"type", "1"}});
       },
       Kind::Event,
       "withdraw_show",
       {{"type", "1"}}},
      {"attribution report",
       [] { SDKExtendsAFReport::Report(reward::SDKExtendsReportAFEvent::novice_task_withdraw_success); },
       Kind::AFEvent,
       "novice_task_withdraw_success",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Device list and log are both emptied per case, because the checks below expect exactly one
    // entry in each.
    device->sent.clear();
    logs.Clear();
    c.call();
    ASSERT_EQ(device->sent.size(), 1u);
    EXPECT_EQ(device->sent[0].kind, c.kind);
    EXPECT_EQ(device->sent[0].name, c.name);
    EXPECT_EQ(device->sent[0].values, c.values);
    // One log line per report, naming the event.
    EXPECT_EQ(logs.Count(platform::LogType::Log, c.name), 1u);
  }
}

TEST_F(SDKReportTest, LogLinesShowTheValuesAndTellAnalyticsFromAttribution) {
  // The values are given with b before a, and the log shows a before b, so the order in the line
  // does not depend on the caller.
  SDKReport::Report("ev", TextMap{{"b", "2"}, {"a", "1"}});
  SDKExtendsAFReport::Report("ev");
  ASSERT_EQ(logs.Records().size(), 2u);
  const std::string& analytics = logs.Records()[0].message;
  const std::string& attribution = logs.Records()[1].message;
  EXPECT_NE(analytics.find(R"({"a":"1","b":"2"})"), std::string::npos) << analytics;
  EXPECT_NE(attribution.find("{}"), std::string::npos) << attribution;
  // Compares the text in front of the event name. The names are the same, so this prefix is what
  // tells a reader of the log which channel was used.
  EXPECT_NE(analytics.substr(0, analytics.find("ev")), attribution.substr(0, attribution.find("ev")));
}

TEST_F(SDKReportTest, ValuesThatAreNotUtf8AreLoggedAndStillSent) {
  // These two bytes cannot occur in UTF-8, so writing them as JSON text needs special handling. A
  // problem with the log line must not stop the report itself.
  SDKReport::Report("ev", TextMap{{"k", std::string("\xff\xfe", 2)}});
  ASSERT_EQ(device->sent.size(), 1u);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "ev"), 1u);
}

// The status is the text before the first bar, and it must match as a whole. So success followed
// by a bar and failure counts as success, while a leading space, a leading bar or extra letters
// run neither action.
TEST_F(SDKReportTest, AnswersRunTheMatchingActionOnly) {
  struct Case {
    std::string answer;
    int successes;
    int fails;
  };
  const std::string ok(bridge::kSuccessStatus);
  const std::string no(bridge::kFailureStatus);
  const std::vector<Case> cases = {
      {ok, 1, 0},        {no, 0, 1},       {ok + "|" + no, 1, 0}, {no + "|" + ok + "|x", 0, 1},
      {"", 0, 0},        {"|" + ok, 0, 0}, {ok + "ful", 0, 0},    {" " + ok, 0, 0},
      {"unknown", 0, 0},
  };
  using Sender = std::function<void(TrackModel::Action, TrackModel::Action)>;
  // Both kinds of report share the same rules for answers, so one table of answers runs through
  // each of them.
  const std::vector<std::pair<const char*, Sender>> senders = {
      {"event",
       [](auto s, auto f) {
         TrackModel::ReportEvent("ev", {{"k", "v"}}, std::move(s), std::move(f));
       }},
      {"user profile",
       [](auto s, auto f) {
         TrackModel::ReportUserProfile({{"k", "v"}}, std::move(s), std::move(f));
       }},
  };
  for (const auto& [what, send] : senders) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(what) + " answered '" + c.answer + "'");
      device->sent.clear();
      int successes = 0;
      int fails = 0;
      send([&] { ++successes; }, [&] { ++fails; });
      ASSERT_EQ(device->sent.size(), 1u);
      EXPECT_EQ(device->sent[0].values, (TextMap{{"k", "v"}}));
      // Checked before the call, because calling an empty function would throw.
      ASSERT_TRUE(device->sent[0].answer);
      device->sent[0].answer(c.answer);
      EXPECT_EQ(successes, c.successes);
      EXPECT_EQ(fails, c.fails);
      // Missing actions are skipped.
      device->sent.clear();
      // Both actions are left out here and the same answer is given again; calling an empty action
      // would throw and fail the test.
      send({}, {});
      device->sent[0].answer(c.answer);
    }
  }
}

// The device gives no answer on this channel, so neither action can be decided. Callers must not
// wait for one of them.
TEST_F(SDKReportTest, AttributionEventsNeverRunTheirActions) {
  int calls = 0;
  TrackModel::ReportAFEvent(
      "af", {{"k", "v"}}, [&] { ++calls; }, [&] { ++calls; });
  ASSERT_EQ(device->sent.size(), 1u);
  EXPECT_EQ(device->sent[0].kind, Kind::AFEvent);
  EXPECT_EQ(calls, 0);
}

// Reporting is a side task, so a failing bridge must not break the game code that called it.
// Neither action runs, and each failed send leaves a warning.
TEST_F(SDKReportTest, ABridgeThatThrowsIsAWarningNotAnError) {
  device->throws = true;
  int calls = 0;
  EXPECT_NO_THROW(TrackModel::ReportEvent(
      "ev", {}, [&] { ++calls; }, [&] { ++calls; }));
  EXPECT_NO_THROW(TrackModel::ReportUserProfile(
      {}, [&] { ++calls; }, [&] { ++calls; }));
  EXPECT_NO_THROW(SDKReport::TrackLogin(1, true));
  EXPECT_NO_THROW(SDKReport::TrackKeyEvent(std::vector<std::string>{"x"}));
  EXPECT_EQ(calls, 0);
  // The four calls make five sends, because the key event goes out once on each channel and each
  // send fails on its own.
  EXPECT_EQ(logs.Count(platform::LogType::Warning, "device gone"), 5u);
}

TEST_F(SDKReportTest, AdRebateCountGrowsOnSuccessAndSurvivesARestart) {
  // With nothing stored yet the count reads as zero.
  EXPECT_EQ(SDKReport::AdRebateAddCount(), 0);
  // Starting from 7, the two successes send 8 and 9, so the count is raised before the event is
  // built. The failure sends 9 again and leaves the stored count as it was.
  SDKReport::SetAdRebateAddCount(7);
  SDKReport::TrackAdRebate(0.25, true);
  SDKReport::TrackAdRebate(1.5, true);
  SDKReport::TrackAdRebate(3, false);
  ASSERT_EQ(device->sent.size(), 3u);
  const std::string ok(bridge::kSuccessStatus);
  const std::string no(bridge::kFailureStatus);
  const std::vector<TextMap> expected = {
      {{K(SDKReport::kDurationKey), "0.25"}, {K(SDKReport::kResultKey), ok}, {K(SDKReport::kCountKey), "8"}},
      {{K(SDKReport::kDurationKey), "1.50"}, {K(SDKReport::kResultKey), ok}, {K(SDKReport::kCountKey), "9"}},
      {{K(SDKReport::kDurationKey), "3.00"}, {K(SDKReport::kResultKey), no}, {K(SDKReport::kCountKey), "9"}},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(device->sent[i].name, "ad_rebate");
    EXPECT_EQ(device->sent[i].values, expected[i]) << i;
  }
  // A new store over the same file: the count was written at once.
  platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "settings.db"));
  EXPECT_EQ(SDKReport::AdRebateAddCount(), 9);
  // The setting is stored under the same key that names the count in the event, so renaming that
  // key would also lose the stored count.
  EXPECT_EQ(platform::Settings::Current().GetInt(SDKReport::kCountKey), 9);
}

// Positions are counted from 1 and become part of the event name, so a value in the fourth place
// is sent as key_event_4. Entries that are empty or hold the common default are skipped without
// shifting the ones after them.
TEST_F(SDKReportTest, KeyEventsGoOutPerFilledPositionOnBothChannels) {
  const std::string d(reward::LoginConfig::kCommonDefault);
  struct Case {
    const char* label;
    std::optional<std::vector<std::string>> values;
    std::vector<std::pair<std::size_t, std::string>> events;  // position, value
  };
  const std::vector<Case> cases = {
      {"missing list", std::nullopt, {}},
      {"empty list", std::vector<std::string>{}, {}},
      {"only defaults", std::vector<std::string>{d, d}, {}},
      {"fourth position", std::vector<std::string>{d, d, d, "level_win"}, {{4, "level_win"}}},
      {"first and third", std::vector<std::string>{"a", "", "c"}, {{1, "a"}, {3, "c"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    device->sent.clear();
    SDKReport::TrackKeyEvent(c.values);
    // Two sends per filled position, one for each channel. An assertion, because the loop below
    // indexes the list by that rule.
    ASSERT_EQ(device->sent.size(), 2 * c.events.size());
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      const auto& [position, value] = c.events[i];
      const TextMap map{{K(SDKReport::kValueKey), value}};
      const std::string name = "key_event_" + std::to_string(position);
      // The sends come in pairs, analytics before attribution, so event i sits at 2i and 2i + 1.
      const Sent& analytics = device->sent[2 * i];
      const Sent& attribution = device->sent[2 * i + 1];
      EXPECT_EQ(analytics.kind, Kind::Event);
      EXPECT_EQ(attribution.kind, Kind::AFEvent);
      EXPECT_EQ(analytics.name, name);
      EXPECT_EQ(attribution.name, name);
      EXPECT_EQ(analytics.values, map);
      EXPECT_EQ(attribution.values, map);
    }
  }
}

// The access token and the ad header must be replaced wherever they turn up: inside a longer
// value, as a whole value, as a key, or in the log line. The secrets are set first, because the
// reporters compare against the login data held at that moment.
TEST_F(SDKReportTest, SecretsNeverLeaveInValuesOrLogLines) {
  const std::string token = "TOKEN-SECRET-123";
  const std::string header = R"({"sign":"HEADER-SECRET"})";
  reward::FrameConst::loginInfo.emplace();
  reward::FrameConst::loginInfo->accountDto.accessToken = token;
  reward::FrameConst::AdHeader = header;

  SDKReport::Report("ev", TextMap{{"auth", "Bearer " + token}, {"hdr", header}, {"plain", "7"}});
  // Here the token is the key rather than the value, so a filter that looks at values alone would
  // fail.
  SDKExtendsAFReport::Report("af", TextMap{{token, "x"}});
  SDKReport::TrackKeyEvent(std::vector<std::string>{token});
  SDKReport::TrackDoubleReward(1, header);
  SDKReport::TrackLogin(1, true);

  // Five calls give six sends, since the key event goes out on both channels.
  ASSERT_EQ(device->sent.size(), 6u);
  for (const Sent& s : device->sent) {
    SCOPED_TRACE(s.name);
    for (const auto& [key, value] : s.values) {
      EXPECT_EQ(key.find(token), std::string::npos);
      EXPECT_EQ(value.find(token), std::string::npos);
      EXPECT_EQ(value.find(header), std::string::npos);
    }
  }
  EXPECT_EQ(device->sent[0].values.at("plain"), "7");
  // Just the secret part is starred, and the text around it stays readable.
  EXPECT_EQ(device->sent[0].values.at("auth"), "Bearer ***");
  for (const auto& record : logs.Records()) {
    EXPECT_EQ(record.message.find(token), std::string::npos) << record.message;
    // Searches for a piece from inside the header. Quotes are escaped when the header is written
    // within JSON, so a search for the whole header could miss it.
    EXPECT_EQ(record.message.find("HEADER-SECRET"), std::string::npos) << record.message;
  }
  // Four of the calls carry a secret and each has to warn at least once. The login report has
  // none.
  EXPECT_GE(logs.Count(platform::LogType::Warning, "starred out"), 4u);
}

// Two events with the same name would be merged in the statistics. A set drops duplicates, so
// equal sizes prove the names differ; the fixed number has to be raised when an event is added.
TEST_F(SDKReportTest, ExtensionEventNamesAreDistinct) {
  constexpr auto all = reward::SDKExtendsReportEvent::All();
  const std::set<std::string_view> distinct(all.begin(), all.end());
  EXPECT_EQ(all.size(), 137u);
  EXPECT_EQ(distinct.size(), all.size());
}

// The login's report is linked without anyone installing it. Run in a fresh process, because other
// tests of this program forget QnSDK's links.
TEST_F(SDKReportTest, LoginReportsThroughQnSDKOutOfTheBox) {
  // In this style the test program is started again for the death test and runs this test from its
  // beginning, so links changed by earlier tests are not carried over.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code carries the result out of the child process: 2 when there was not exactly one
  // login request, 1 when the failed login was not reported as expected, and 0 when it was. Checks
  // made inside the child would not reach the parent otherwise.
  EXPECT_EXIT(
      {
        platform::Log::SetEchoToStderr(false);
        platform::WallClock::SetCurrent(std::make_shared<platform::FakeWallClock>(
            platform::DateTime(2026, 3, 1, 20, 0, 0, 0, platform::DateTimeKind::Utc)));
        reward::QnSDK::SDKInit({}, {}, false);
        if (device->logins.size() != 1) std::exit(2);
        device->logins[0](std::string(bridge::kFailureStatus));
        const bool reported = device->sent.size() == 1 && device->sent[0].name == "sdk_login" &&
                              device->sent[0].values.at(K(SDKReport::kResultKey)) == bridge::kFailureStatus;
        std::exit(reported ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
