#include "reward/core/enter_sdk_config_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "reward/core/config_support.h"

namespace {

using reward::EnterSDKConfigManager;
using reward::QnEnterSdkConfig;
using reward::QnGameSceneConfig;

nlohmann::json Row(const std::string& code, int firstTimes, int lockTimes) {
  return {{"gameCode", code},
          {"firstTimes", firstTimes},
          {"lockTimes", lockTimes},
          {"lockInterval", 7},
          {"levelMaxPerDay", 9}};
}

class EnterSDKConfigManagerTest : public configtest::ConfigTest {
 protected:
  // What one waiting action received.
  struct Received {
    int calls = 0;
    std::optional<QnEnterSdkConfig> config;
  };
  EnterSDKConfigManager::Finish Into(Received& r, std::vector<int>* order = nullptr, int id = 0) {
    return [&r, order, id](const std::optional<QnEnterSdkConfig>& config) {
      ++r.calls;
      r.config = config;
      if (order) order->push_back(id);
    };
  }
  EnterSDKConfigManager& Manager() { return EnterSDKConfigManager::Instance(); }
};

TEST_F(EnterSDKConfigManagerTest, CallsBeforeTheReplyShareOneRequestAndLaterCallsAreAnsweredAtOnce) {
  Script("POST", EntryPath(),
         {standin::Reply::Ok(
             {{"dailyAdLimit", 30},
              {"userDailyAdNum", 4},
              {"needCustomCoin", 1},
              {"gameSceneConfigList",
               {Row("Openbox__float", 1, 1), Row("Slot", 3, 4), Row("Openbox__float", 6, 8)}}})});
  Received a, b, c;
  std::vector<int> order;
  Manager().GetConfig(Into(a, &order, 1));
  Manager().GetConfig(nullptr);
  Manager().GetConfig(Into(b, &order, 2));
  EXPECT_TRUE(Manager().IsLoading());
  EXPECT_EQ(a.calls + b.calls, 0);
  ASSERT_TRUE(PumpUntil([&] { return a.calls > 0; }));
  PumpFrames(3);

  EXPECT_EQ(RequestCount(EntryPath()), 1u);
  const auto sent = Backend().RequestsTo(EntryPath());
  EXPECT_EQ(sent[0].body, EnterSDKConfigManager::kEntryConfigBody);
  EXPECT_EQ(sent[0].HeaderValue(frame::NetUtils::kAdHeaderName), *header);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(b.calls, 1);
  ASSERT_TRUE(a.config && b.config);
  EXPECT_EQ(a.config->dailyAdLimit, 30);
  EXPECT_EQ(b.config->userDailyAdNum, 4);
  EXPECT_EQ(b.config->needCustomCoin, 1);
  EXPECT_FALSE(Manager().IsLoading());
  EXPECT_EQ(Manager().GetDailyAdLimit(), 30);

  // The later row of the same game code wins.
  const QnGameSceneConfig box = Manager().GetGameSceneConfig("Openbox__float");
  EXPECT_EQ(box.firstTimes, 6);
  EXPECT_EQ(box.lockTimes, 8);
  EXPECT_EQ(box.levelMaxPerDay, 9);
  EXPECT_EQ(Manager().GetGameSceneConfig("Slot").lockInterval, 7);

  // Cached: the action runs inside the call, and no request goes out.
  Manager().GetConfig(Into(c));
  EXPECT_EQ(c.calls, 1);
  ASSERT_TRUE(c.config);
  EXPECT_EQ(c.config->dailyAdLimit, 30);
  PumpFrames(2);
  EXPECT_EQ(RequestCount(EntryPath()), 1u);
  EXPECT_EQ(a.calls, 1);
}

TEST_F(EnterSDKConfigManagerTest, FailedRepliesGiveEveryWaitingActionNothingOnceAndTheNextCallAsksAgain) {
  struct Case {
    const char* name;
    standin::Reply reply;
  };
  const Case cases[] = {
      {"refused by the server", standin::Reply::Error(5, "day closed")},
      {"status 500", standin::Reply::Text(500, "boom")},
      {"not JSON", standin::Reply::Text(200, "<html>")},
      {"no code", standin::Reply::Json(200, {{"data", {{"dailyAdLimit", 3}}}})},
      {"no data", standin::Reply::Json(200, {{"code", 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetManagers();
    Backend().ClearRequests();
    Script("POST", EntryPath(), {c.reply, standin::Reply::Ok({{"dailyAdLimit", 12}})});
    Received a, b;
    Manager().GetConfig(Into(a));
    Manager().GetConfig(Into(b));
    ASSERT_TRUE(PumpUntil([&] { return a.calls > 0 && b.calls > 0; }));
    PumpFrames(3);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_FALSE(a.config);
    EXPECT_FALSE(b.config);
    EXPECT_FALSE(Manager().Cached());
    EXPECT_FALSE(Manager().IsLoading());
    EXPECT_EQ(Manager().GetDailyAdLimit(), 0);

    Received again;
    Manager().GetConfig(Into(again));
    EXPECT_EQ(again.calls, 0);
    ASSERT_TRUE(PumpUntil([&] { return again.calls > 0; }));
    EXPECT_EQ(RequestCount(EntryPath()), 2u);
    ASSERT_TRUE(again.config);
    EXPECT_EQ(again.config->dailyAdLimit, 12);
    EXPECT_EQ(a.calls, 1);
  }
}

TEST_F(EnterSDKConfigManagerTest, NoLoginFailsInsideTheCallAndAnActionMayAskAgain) {
  loggedIn = false;
  Received inner;
  int outer = 0;
  Manager().GetConfig([&](const std::optional<QnEnterSdkConfig>& config) {
    ++outer;
    EXPECT_FALSE(config);
    // Not run again by the round that is finishing: it starts a round of its own.
    Manager().GetConfig(Into(inner));
  });
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner.calls, 1);
  EXPECT_FALSE(inner.config);
  EXPECT_FALSE(Manager().IsLoading());
}

TEST_F(EnterSDKConfigManagerTest, RemoveConfigFetchesAgainWhileEarlierRowsStay) {
  Script("POST", EntryPath(),
         {standin::Reply::Ok({{"dailyAdLimit", 5}, {"gameSceneConfigList", {Row("Slot", 3, 3)}}}),
          standin::Reply::Ok({{"dailyAdLimit", 8}, {"gameSceneConfigList", {Row("LuckyScratch", 2, 2)}}})});
  Received first, second;
  Manager().GetConfig(Into(first));
  ASSERT_TRUE(PumpUntil([&] { return first.calls > 0; }));
  EXPECT_EQ(Manager().GetDailyAdLimit(), 5);

  Manager().RemoveConfig();
  EXPECT_EQ(Manager().GetDailyAdLimit(), 0);
  Manager().GetConfig(Into(second));
  EXPECT_EQ(second.calls, 0);
  ASSERT_TRUE(PumpUntil([&] { return second.calls > 0; }));
  EXPECT_EQ(RequestCount(EntryPath()), 2u);
  EXPECT_EQ(Manager().GetDailyAdLimit(), 8);
  // A game code the new list no longer has keeps its old row.
  EXPECT_EQ(Manager().GetGameSceneConfig("Slot").firstTimes, 3);
  EXPECT_EQ(Manager().GetGameSceneConfig("LuckyScratch").firstTimes, 2);
}

TEST_F(EnterSDKConfigManagerTest, GameCodesWithoutAServerRowGetTheBuiltInPacing) {
  struct Case {
    const char* gameCode;
    int firstTimes;
    int lockTimes;
    int lockInterval;
  };
  for (const Case& c : {
           Case{"Openbox__float", 2, 2, 30},
           Case{"Openbox__offline", 0, 0, 30},
           Case{"Openbox__bubble", 5, 5, 30},
           Case{"Openbox__popup", 5, 5, 30},
           Case{"Slot", 0, 0, 0},
           Case{"LuckyScratch", 0, 0, 0},
           Case{"LuckyWheel", 0, 0, 0},
           Case{"Checkin", 0, 0, 0},
           Case{"openbox__FLOAT", 0, 0, 0},
           Case{"", 0, 0, 0},
       }) {
    SCOPED_TRACE(c.gameCode);
    const QnGameSceneConfig row = Manager().GetGameSceneConfig(c.gameCode);
    EXPECT_FALSE(row.gameCode);
    EXPECT_EQ(row.firstTimes, c.firstTimes);
    EXPECT_EQ(row.lockTimes, c.lockTimes);
    EXPECT_EQ(row.lockInterval, c.lockInterval);
    EXPECT_EQ(row.levelMaxPerRound, 1);
    EXPECT_EQ(row.levelMaxPerDay, -1);
    EXPECT_EQ(row.firstInterstitial, 0);
    EXPECT_EQ(row.screenInterstitial, 0);
    EXPECT_EQ(row.doubles, 0);
  }
  EXPECT_TRUE(Manager().AdGameCodeConfigs.empty());
}

TEST_F(EnterSDKConfigManagerTest, TheLoginHookHandsOverLimitsAndMarquee) {
  Script("POST", EntryPath(),
         {standin::Reply::Ok(
              {{"dailyAdLimit", 20},
               {"userDailyAdNum", 2},
               {"announceConfig", {{"marquee", {{"content", "hello"}, {"interval", 9000000000}}}}}}),
          standin::Reply::Ok(
              {{"dailyAdLimit", 1}, {"announceConfig", {{"popUpAnnounce", {{"content", "x"}}}}}})});
  std::vector<std::optional<reward::QnSDK::EntryConfig>> got;
  auto record = [&](const std::optional<reward::QnEnterSdkConfig>& c) {
    got.push_back(c ? std::optional(reward::ToLoginEntryConfig(*c)) : std::nullopt);
  };
  Manager().GetConfig(record);
  ASSERT_TRUE(PumpUntil([&] { return !got.empty(); }));
  ASSERT_TRUE(got[0]);
  EXPECT_EQ(got[0]->dailyAdLimit, 20);
  EXPECT_EQ(got[0]->userDailyAdNum, 2);
  ASSERT_TRUE(got[0]->marquee);
  EXPECT_EQ(got[0]->marquee->content, "hello");
  EXPECT_EQ(got[0]->marquee->interval, 9000000000);

  Manager().RemoveConfig();
  Manager().GetConfig(record);
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
  ASSERT_TRUE(got[1]);
  EXPECT_FALSE(got[1]->marquee);

  Manager().RemoveConfig();
  Script("POST", EntryPath(), {standin::Reply::Error(1, "no")});
  Manager().GetConfig(record);
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 3; }));
  EXPECT_FALSE(got[2]);
}

// A reply that lacks the daily advertisement limits keeps the last ones known, with one warning,
// instead of reading as "no cap".
TEST_F(EnterSDKConfigManagerTest, APartialReplyKeepsTheLimitsItHad) {
  platform::LogCapture logs;
  Script("POST", EntryPath(),
         {standin::Reply::Ok({{"dailyAdLimit", 30}, {"userDailyAdNum", 4}}),
          standin::Reply::Ok({{"needCustomCoin", 1}}), standin::Reply::Ok({{"userDailyAdNum", 6}}),
          standin::Reply::Ok({{"dailyAdLimit", 0}, {"userDailyAdNum", 0}})});
  struct Step {
    std::optional<std::int32_t> daily, user;
    std::size_t warnings;
  };
  const Step steps[] = {{30, 4, 0}, {30, 4, 1}, {30, 6, 2}, {0, 0, 2}};
  for (const Step& step : steps) {
    Manager().RemoveConfig();
    Received r;
    Manager().GetConfig(Into(r));
    ASSERT_TRUE(PumpUntil([&] { return r.calls > 0; }));
    ASSERT_TRUE(r.config);
    EXPECT_EQ(r.config->dailyAdLimit, step.daily);
    EXPECT_EQ(r.config->userDailyAdNum, step.user);
    EXPECT_EQ(Manager().GetDailyAdLimit(), step.daily.value_or(0));
    EXPECT_EQ(logs.Count(platform::LogType::Warning, "lacks"), step.warnings);
  }

  // With no earlier limits there is nothing to keep: they stay unknown and are not passed on.
  ResetManagers();
  Script("POST", EntryPath(), {standin::Reply::Ok({{"needCustomCoin", 1}})});
  Received fresh;
  Manager().GetConfig(Into(fresh));
  ASSERT_TRUE(PumpUntil([&] { return fresh.calls > 0; }));
  ASSERT_TRUE(fresh.config);
  EXPECT_FALSE(fresh.config->dailyAdLimit);
  EXPECT_FALSE(fresh.config->userDailyAdNum);
  EXPECT_FALSE(reward::ToLoginEntryConfig(*fresh.config).dailyAdLimit);
  EXPECT_EQ(Manager().GetDailyAdLimit(), 0);
}

}  // namespace
