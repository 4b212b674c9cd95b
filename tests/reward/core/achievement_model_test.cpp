#include "reward/core/achievement_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "reward/core/config_support.h"
#include "reward/core/frame_const.h"
#include "reward/core/install.h"
#include "reward/core/score_info_sys.h"
#include "reward/core/sdk_res_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "standin/reward_endpoints.h"

namespace {

using reward::AchievementModel;
using reward::OvData_Achievement;

class AchievementTest : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    // The reward layer's own ports first; the fixture then points the frame's at the stand-in.
    platform::RegisterPlatformTypes();
    reward::Install();
    configtest::ConfigTest::SetUp();
    standin::InstallRewardEndpoints(Backend());
    frame::ports::AdHeader.Set([] { return std::optional<std::string>(R"({"deviceId":"dev-9"})"); });
    // The loading overlay: a Loading row and the views' root.
    assets.Write("reward/views/L.json", R"({"name": "L", "rect": true, "layer": "UI",
      "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera"}}, {"type": "QnLoadingView"}]})");
    assets.Write("config/SDKResConfig.json",
                 R"({"uiConfig": [{"type": "Loading", "view": "reward/views/L", "showType": "Top"}]})");
    reward::SDKResConfig::Reset();
    platform::GameObject* sdkUi = platform::GameObject::Create("QnSDKUI");
    platform::GameObject::Create("QnUIRoot", &sdkUi->transform(), true);
    scores = reward::ScoreInfoSys::scoreSyncListener.Connect([this](const std::string& code, double coin) {
      trace.push_back("score " + code + " " + std::to_string(static_cast<int>(coin)));
    });
  }
  void TearDown() override {
    scores.Disconnect();
    configtest::ConfigTest::TearDown();
  }
  std::string Overlay() {
    return reward::SDKUIManager::Instance().IsShow(reward::SceneType::Loading) ? "on" : "off";
  }
  AchievementModel::Success OnSuccess() {
    return [this](const std::shared_ptr<OvData_Achievement>& d) {
      last = d;
      trace.push_back("success overlay " + Overlay());
    };
  }
  AchievementModel::Fail OnFail() {
    return [this](const std::string& msg) { trace.push_back("fail '" + msg + "' overlay " + Overlay()); };
  }
  bool Wait() {
    return PumpUntil([this] {
      for (const auto& t : trace)
        if (t.rfind("success", 0) == 0 || t.rfind("fail", 0) == 0) return true;
      return false;
    });
  }

  std::vector<std::string> trace;
  std::shared_ptr<OvData_Achievement> last;
  platform::ScopedConnection scores;
};

TEST_F(AchievementTest, StateClaimAndDoubleReachTheCallerWithTheOverlayAroundThem) {
  AchievementModel& model = AchievementModel::Instance();
  model.GetData(true, OnSuccess(), OnFail());
  EXPECT_EQ(Overlay(), "on");
  ASSERT_TRUE(Wait());
  EXPECT_EQ(trace, (std::vector<std::string>{"success overlay on"}));
  EXPECT_EQ(Overlay(), "off");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->config.scores, (std::vector<std::int32_t>{1000, 5000, 20000}));

  // A claim updates the balance before the caller hears of it.
  trace.clear();
  model.ReachReward(true, OnSuccess(), OnFail());
  ASSERT_TRUE(Wait());
  EXPECT_EQ(trace, (std::vector<std::string>{"score COIN 5", "success overlay on"}));
  EXPECT_EQ(Overlay(), "off");
  ASSERT_TRUE(last);
  ASSERT_TRUE(last->award);
  EXPECT_EQ(last->award->amount, 5);
  EXPECT_EQ(last->award->doubles, 1);
  EXPECT_EQ(last->ads.currentLevel, 1);

  // The double comes back in the caller's own record: 5 on 5, no more doubles, the new balance.
  const std::shared_ptr<OvData_Achievement> claimed = last;
  trace.clear();
  last.reset();
  model.DoubleReward(false, claimed, OnSuccess(), OnFail());
  EXPECT_EQ(Overlay(), "off");
  ASSERT_TRUE(Wait());
  EXPECT_EQ(trace, (std::vector<std::string>{"score COIN 10", "success overlay off"}));
  EXPECT_EQ(last, claimed);
  ASSERT_TRUE(claimed->award && claimed->userCoin);
  EXPECT_EQ(claimed->award->amount, 10);
  EXPECT_EQ(claimed->award->doubles, 0);
  EXPECT_EQ(claimed->userCoin->coin, 10);

  // Nothing left to double: the server's message.
  trace.clear();
  model.DoubleReward(true, claimed, OnSuccess(), OnFail());
  ASSERT_TRUE(Wait());
  EXPECT_EQ(trace, (std::vector<std::string>{"fail 'nothing to double' overlay off"}));
}

TEST_F(AchievementTest, FailuresReachFailWithTheOverlayHidden) {
  struct Case {
    const char* label;
    standin::Reply reply;
    std::string expected;
  };
  const Case cases[] = {
      {"refused without message", standin::Reply::Json(200, {{"code", 3}}), "fail '' overlay off"},
      {"refused with message", standin::Reply::Error(2, "closed"), "fail 'closed' overlay off"},
      {"not JSON", standin::Reply::Text(200, "oops"), "fail '' overlay off"},
      {"no data", standin::Reply::Json(200, {{"code", 0}}), "fail '' overlay off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    trace.clear();
    Script("POST", "/main" + std::string(AchievementModel::kStatePath), {c.reply});
    AchievementModel::Instance().GetData(true, OnSuccess(), OnFail());
    ASSERT_TRUE(Wait());
    EXPECT_EQ(trace, (std::vector<std::string>{c.expected}));
  }
  // A transport failure gives its error text.
  trace.clear();
  Backend().SetFault("/main" + std::string(AchievementModel::kClaimPath), standin::FaultStep{.status = 500});
  AchievementModel::Instance().ReachReward(true, OnSuccess(), OnFail());
  ASSERT_TRUE(Wait());
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].rfind("fail '", 0), 0u);
  EXPECT_NE(trace[0], "fail '' overlay off");
  EXPECT_NE(trace[0].find("overlay off"), std::string::npos);

  // Without a record there is nothing to double; the overlay is never shown.
  trace.clear();
  AchievementModel::Instance().DoubleReward(true, nullptr, OnSuccess(), OnFail());
  EXPECT_EQ(trace, (std::vector<std::string>{"fail '' overlay off"}));
}

}  // namespace
