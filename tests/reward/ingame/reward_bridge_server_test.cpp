// The facade's server calls against the stand-in: the country change on the account server and the
// achievement step.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "platform/platform.h"
#include "reward/core/achievement_model.h"
#include "reward/core/config_support.h"
#include "reward/core/frame_const.h"
#include "reward/core/install.h"
#include "reward/core/sdk_config.h"
#include "reward/ingame/install.h"
#include "reward/ingame/reward_bridge.h"
#include "standin/ingame_endpoints.h"
#include "standin/reward_endpoints.h"
#include "support/standin_fixture.h"

namespace {

using reward::RewardBridge;

// Answers the first login only, so that a later login leaves the account as the test finds it.
class OnceDevice : public bridge::PlatformUtilDefault {
 public:
  // The second login is counted but never answered. An answer would put the country back to MY and
  // hide whether the change itself had moved the account.
  void SDKInit(bridge::TextAction callback) override {
    ++logins;
    if (logins == 1)
      callback(
          std::string(bridge::kSuccessStatus) +
          R"(|{"accountDto":{"userId":9,"countryCode":"MY","currency":"MYR","currentTimeStamp":1772359200000}})");
  }
  // Left unanswered: SetUp still expects the facade to be initialised.
  void RequestIDFA(bridge::TextAction) override {}
  int logins = 0;
};

class RewardBridgeServerTest : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    platform::RegisterPlatformTypes();
    reward::Install();
    reward::ingame::Install();
    configtest::ConfigTest::SetUp();
    standin::InstallRewardEndpoints(Backend());
    standin::InstallIngameEndpoints(Backend());
    reward::FrameConst::loginInfo.reset();
    bridge::PlatformUtil::SetInstance(onceDevice);
    RewardBridge::Instance().InitSDK(nullptr, nullptr);
    ASSERT_TRUE(RewardBridge::HasInit());
  }
  // Relies on the login made in SetUp, since loginInfo is dereferenced unchecked.
  std::string Country() const { return reward::FrameConst::loginInfo->accountDto.countryCode; }
  std::string CountryPath() const { return "/account" + std::string(RewardBridge::kAccountServerPath); }
  bool WaitForLine(std::string_view text) {
    return PumpUntil([&] { return logs.Contains(text); });
  }

  std::shared_ptr<OnceDevice> onceDevice = std::make_shared<OnceDevice>();
};

TEST_F(RewardBridgeServerTest, TheCountryChangeMovesTheAccountAndLogsInAgain) {
  RewardBridge::Instance().ChangeCountryCode();
  ASSERT_TRUE(WaitForLine("account moved to ID"));
  EXPECT_EQ(Country(), "ID");
  // One login from SetUp and one after the change.
  EXPECT_EQ(onceDevice->logins, 2);
  const auto requests = Backend().RequestsTo(CountryPath());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].Param("userId"), "9");
  EXPECT_EQ(requests[0].Param("countryCode"), "ID");
  // The server's own record must have moved too, not just the copy held by the client.
  EXPECT_EQ(Backend().StateCopy()["account"]["users"]["9"]["countryCode"], "ID");
}

TEST_F(RewardBridgeServerTest, ARefusalAnUnreadableReplyOrNoConnectionChangeNothing) {
  struct Case {
    const char* label;
    std::optional<standin::Reply> reply;  // none: the connection is refused
    std::string line;
  };
  const Case cases[] = {
      {"refused", standin::Reply::Error(1, "country not supported"),
       "country change refused: country not supported"},
      {"garbage", standin::Reply::Text(200, "<html>oops"), "country change refused"},
      {"no connection", std::nullopt, "country change failed"},
  };
  bgtest::RefusingPort refusing;
  // Kept so that each case starts from the working host.
  const std::string host = reward::SDKConfig::Instance().loginConfig.customHost;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    logs.Clear();
    reward::SDKConfig::Instance().loginConfig.customHost = host;
    if (c.reply) {
      Script("GET", CountryPath(), {*c.reply});
    } else {
      reward::SDKConfig::Instance().loginConfig.customHost = refusing.Url("");
    }
    RewardBridge::Instance().ChangeCountryCode();
    ASSERT_TRUE(WaitForLine("country change"));
    // Gives a second log line or an unwanted login a few frames to appear before the counts are
    // taken.
    PumpFrames(3);
    EXPECT_EQ(logs.Count(platform::LogType::Log, c.line), 1u);
    // Each of the three lines contains this text, so a count of one means that no other outcome
    // was logged as well.
    EXPECT_EQ(logs.Count(platform::LogType::Log, "country change"), 1u);
    EXPECT_EQ(Country(), "MY");
    EXPECT_EQ(onceDevice->logins, 1);
  }
}

TEST_F(RewardBridgeServerTest, TheAchievementStepIsTheLevelInItsCycle) {
  struct Case {
    const char* label;
    standin::Reply reply;
    int step;
  };
  // Level 7 with three scores has two full rounds of three behind it and stands at step 1. With no
  // scores there is no cycle, and the level itself is the step. A refusal still calls back, with
  // 0.
  const Case cases[] = {
      {"three scores",
       standin::Reply::Ok({{"ads", {{"currentLevel", 7}}}, {"config", {{"scores", {1, 2, 3}}}}}), 1},
      {"no scores",
       standin::Reply::Ok(
           {{"ads", {{"currentLevel", 7}}}, {"config", {{"scores", nlohmann::json::array()}}}}),
       7},
      {"refused", standin::Reply::Error(3, "closed"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Script("POST", "/main" + std::string(reward::AchievementModel::kStatePath), {c.reply});
    // The callback writes to this variable by reference, so its answer is awaited before the loop
    // moves on. A fresh one for each case keeps an earlier step from passing as the new answer.
    std::optional<int> step;
    RewardBridge::Instance().GetAchieveData([&](int s) { step = s; });
    ASSERT_TRUE(PumpUntil([&] { return step.has_value(); }));
    EXPECT_EQ(*step, c.step);
  }
}

}  // namespace
