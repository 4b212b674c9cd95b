#include <gtest/gtest.h>

#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "reward/extensions/tasks/task_constants.h"
#include "standin/reward_endpoints.h"
#include "support/standin_fixture.h"

namespace {

using nlohmann::json;

class SeasonalEndpointsTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    bgtest::StandinTest::SetUp();
    standin::InstallRewardEndpoints(Backend());
  }
  json Send(const char* method, const std::string& path, const std::string& device, const std::string& body) {
    return SendJson(method, path, json{{"deviceId", device}}.dump(), body);
  }
  // The index is taken as JSON, so a test can also send text or null.
  static std::string Pick(json index) { return json{{"data", {{"index", index}}}}.dump(); }
};

TEST_F(SeasonalEndpointsTest,
       TheConfigurationPathAnswersTheTreesBodyWithTheTreeAndOthersWithTheClientConfiguration) {
  const json tree =
      Send("POST", "/main/client/config", "d1", std::string(reward::tasks::kChristmasConfigBody));
  ASSERT_EQ(tree["code"], 0);
  // The member is text that holds a further object of the same name, so it is parsed before the
  // level and the trees can be read.
  const json nested = json::parse(tree["data"]["christmas"].get<std::string>());
  EXPECT_EQ(nested["christmas"]["level"], 2);
  EXPECT_EQ(nested["christmas"]["Trees"].size(), 3u);
  const json client = Send("POST", "/main/client/config", "d1", "{}");
  ASSERT_EQ(client["code"], 0);
  EXPECT_TRUE(client["data"].contains("config"));
  EXPECT_FALSE(client["data"].contains("christmas"));
}

TEST_F(SeasonalEndpointsTest, EachPlayCountsForItsDeviceAndOnlyChoicesOneToFourPlay) {
  Backend().WithState([](standin::State& state) { state["guess_color"]["fixedType"] = 1; });
  // 0 and 5 lie just outside the accepted range; the others have the wrong type.
  for (const json& bad : {json(0), json(5), json("2"), json()})
    EXPECT_EQ(Send("POST", "/main/guessColor/reward", "d1", Pick(bad))["code"], 2) << bad.dump();
  const json won = Send("POST", "/main/guessColor/reward", "d1", Pick(3));
  ASSERT_EQ(won["code"], 0);
  EXPECT_EQ(won["data"]["rewardType"], 1);
  EXPECT_EQ(won["data"]["result"], 3) << "a win reveals the picked card";
  EXPECT_EQ(won["data"]["addCoin"], 200);
  EXPECT_EQ(won["data"]["coin"], 200);
  Backend().WithState([](standin::State& state) { state["guess_color"]["fixedType"] = 0; });
  const json lost = Send("POST", "/main/guessColor/reward", "d1", Pick(4));
  EXPECT_EQ(lost["data"]["rewardType"], 0);
  // After a loss the revealed card, 1, is not the picked one, 4.
  EXPECT_EQ(lost["data"]["result"], 1);
  const json mine = Send("GET", "/main/guessColor/config", "d1", "");
  EXPECT_EQ(mine["data"]["freeTimes"], 3);
  // Two plays are counted, so the four refused picks left no trace. The history holds the revealed
  // cards in order of play, 3 then 1, not the picks 3 and 4.
  EXPECT_EQ(mine["data"]["playTimes"], 2);
  EXPECT_EQ(mine["data"]["rewardHistory"], (json{3, 1}));
  const json other = Send("GET", "/main/guessColor/config", "d2", "");
  EXPECT_EQ(other["data"]["playTimes"], 0);
  EXPECT_EQ(other["data"]["rewardHistory"], json::array());
}

}  // namespace
