#include <gtest/gtest.h>

#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "standin/newcomer_endpoints.h"
#include "standin/reward_endpoints.h"
#include "support/standin_fixture.h"

namespace {

using nlohmann::json;

class NewcomerEndpointsTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    bgtest::StandinTest::SetUp();
    standin::InstallRewardEndpoints(Backend());
  }
  json Send(const char* method, const std::string& path, const std::string& body = "") {
    return SendJson(method, path, R"({"deviceId":"d1"})", body);
  }
  json Plan() { return Send("GET", "/main/newcomer/plan"); }
  // The body is passed on as it is, so a test can also send malformed ones.
  json Take(const json& body) { return Send("POST", "/main/newcomer/take", body.dump()); }
};

TEST_F(NewcomerEndpointsTest, TheSeededPlanRunsSevenDaysOfAllFourKinds) {
  const json plan = Plan();
  ASSERT_EQ(plan["code"], 0);
  const json& data = plan["data"];
  EXPECT_EQ(data["duration"], 7);
  EXPECT_TRUE(data["leftTime"].is_string());
  bool kinds[4] = {};
  int lastDay = 0;
  for (const json& task : data["taskList"]) {
    const std::string kind = task["gameCode"];
    kinds[0] = kinds[0] || kind == "game_level";
    kinds[1] = kinds[1] || kind == "install";
    kinds[2] = kinds[2] || kind == "ad_num";
    kinds[3] = kinds[3] || kind == "invite";
    if (kind == "invite") {
      EXPECT_EQ(task["currentLevel"], 1) << "the server's invitation progress";
    }
    // The highest day seen must equal the duration of 7, whatever the order of the tasks.
    lastDay = std::max(lastDay, task["day"].get<int>());
  }
  EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2] && kinds[3]);
  EXPECT_EQ(lastDay, 7);
}

TEST_F(NewcomerEndpointsTest, ATakeMarksTheTaskOnceAndAddsItsMoney) {
  const json before = Plan()["data"];
  const json& first = before["taskList"][0];
  ASSERT_EQ(Take({{"taskId", first["id"]}})["code"], 0);
  EXPECT_EQ(Take({{"taskId", first["id"]}})["code"], 3) << "a second take of one id";
  EXPECT_EQ(Take({{"taskId", 99999}})["code"], 2);
  // Code 1 covers the shape of the body: an id sent as text, a wrong member name, an extra member,
  // and an array in place of an object.
  for (const json& bad :
       {json{{"taskId", "101"}}, json{{"id", 101}}, json{{"taskId", 101}, {"x", 1}}, json::array()})
    EXPECT_EQ(Take(bad)["code"], 1) << bad.dump();
  const json after = Plan()["data"];
  EXPECT_EQ(after["taskList"][0]["taked"], 1);
  // The amount grows by the first task's money alone, so the refused takes in between must have
  // added nothing.
  EXPECT_DOUBLE_EQ(after["amount"].get<double>(),
                   before["amount"].get<double>() + first["amount"].get<double>());
}

TEST_F(NewcomerEndpointsTest, ACashOutSetsWithdrawAndAnEndedPlanAnswers100) {
  const json apply = json{{"amount", 10}, {"type", "newcomer_task"}, {"id", 1}, {"withdrawType", "PayPal"}};
  ASSERT_EQ(Send("POST", "/main/withdraw/apply", apply.dump())["code"], 0);
  EXPECT_EQ(Plan()["data"]["withdraw"], 1);
  // The plan is ended directly in the server's state. From then on reading and taking both answer
  // 100 for d1.
  Backend().WithState([](standin::State& s) { standin::EndNewcomerPlan(s, "d1"); });
  EXPECT_EQ(Plan()["code"], 100);
  EXPECT_EQ(Take({{"taskId", 101}})["code"], 100);
}

}  // namespace
