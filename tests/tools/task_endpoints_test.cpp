#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "standin/reward_endpoints.h"
#include "support/standin_fixture.h"

namespace {

using nlohmann::json;

class TaskEndpointsTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    bgtest::StandinTest::SetUp();
    standin::InstallRewardEndpoints(Backend());
  }
  json Post(const std::string& path, const std::string& body, const std::string& device = "d1") {
    httplib::Client client("127.0.0.1", Backend().Port());
    client.set_read_timeout(10, 0);
    const httplib::Headers headers{{"X-Ad-Header", R"({"deviceId":")" + device + R"("})"}};
    auto res = client.Post(path, headers, body, "application/json");
    EXPECT_TRUE(res);
    return res ? json::parse(res->body, nullptr, false) : json();
  }
  static std::string Claim(const std::string& code) { return json{{"data", {{"gameCode", code}}}}.dump(); }
  static const json* Task(const json& plan, const std::string& code) {
    for (const json& task : plan["data"]["tasks"])
      if (task["gameCode"] == code) return &task;
    return nullptr;
  }
};

TEST_F(TaskEndpointsTest, TheSeededPlanHasEveryKindAndEveryStepStatus) {
  const json plan = Post("/main/dailyTask/info", "{}");
  ASSERT_EQ(plan["code"], 0);
  EXPECT_EQ(plan["data"]["tasks"].size(), 11u);
  std::vector<int> statuses;
  for (const json& step : plan["data"]["withdrawAmounts"]) statuses.push_back(step["status"]);
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), 0), statuses.end());
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), 1), statuses.end());
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), 2), statuses.end());
  EXPECT_TRUE(plan["data"]["totalScore"].is_string()) << "the seed sends the score as text";
}

TEST_F(TaskEndpointsTest, AClaimIsTakenOnceForItsDeviceAndCountsInTheScoreKeepingItsKind) {
  struct Case {
    std::string body;
    int code;
  };
  const std::vector<Case> cases = {
      {Claim("pass_level"), 0},                    // finished: taken
      {Claim("pass_level"), 4},                    // twice
      {Claim("pop_bubbles"), 4},                   // claimed by the seed
      {Claim("watch_video"), 3},                   // not finished
      {Claim("no_such_kind"), 2},                  // unknown
      {Claim("pass\"level"), 2},                   // a quote is one more character, not broken JSON
      {R"({"data":{"gameCode":"pass_level")", 1},  // cut short
      {R"({"gameCode":"pass_level"})", 1},         // no wrapper
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(Post("/main/dailyTask/claim", c.body)["code"], c.code);
  }
  const json mine = Post("/main/dailyTask/info", "{}");
  ASSERT_NE(Task(mine, "pass_level"), nullptr);
  EXPECT_EQ((*Task(mine, "pass_level"))["taked"], 1);
  EXPECT_EQ(mine["data"]["totalScore"], "0.8") << "0.6 and the claimed 0.2, still as text";
  const json other = Post("/main/dailyTask/info", "{}", "d2");
  EXPECT_EQ((*Task(other, "pass_level"))["taked"], 0);
  EXPECT_EQ(other["data"]["totalScore"], "0.6");
}

TEST_F(TaskEndpointsTest, ADailyTaskWithdrawalMarksItsStepWithdrawn) {
  const json applied =
      Post("/main/withdraw/apply", R"({"amount":0.5,"type":"daily_task","id":202,"withdrawType":"PayPal"})");
  ASSERT_EQ(applied["code"], 0);
  const json plan = Post("/main/dailyTask/info", "{}");
  for (const json& step : plan["data"]["withdrawAmounts"]) {
    if (step["id"] == 202) {
      EXPECT_EQ(step["status"], 2);
    }
  }
}

TEST_F(TaskEndpointsTest, InvitePagesOfTenEndAfterTheTwentyThirdFriend) {
  std::vector<std::size_t> sizes;
  for (int page = 1; page <= 4; ++page) {
    const json reply =
        Post("/main/inviteTask/info", json{{"data", {{"pageNum", page}, {"pageSize", 10}}}}.dump());
    ASSERT_EQ(reply["code"], 0);
    sizes.push_back(reply["data"]["friendInviteds"].size());
    EXPECT_EQ(reply["data"]["inviteTarget"], 5) << "the counters come with every page";
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 10, 3, 0}));
  for (const char* bad : {"{}", R"({"data":{"pageNum":0,"pageSize":10}})", R"({"data":{"pageNum":"1"}})"})
    EXPECT_EQ(Post("/main/inviteTask/info", bad)["code"], 1) << bad;
}

TEST_F(TaskEndpointsTest, AnInvitationWithdrawalCountsOneAwardTakenForItsDevice) {
  const std::string page = json{{"data", {{"pageNum", 1}, {"pageSize", 10}}}}.dump();
  const json before = Post("/main/inviteTask/info", page);
  ASSERT_EQ(Post("/main/withdraw/apply",
                 R"({"amount":1,"type":"invitation","id":102,"withdrawType":"PayPal"})")["code"],
            0);
  const json after = Post("/main/inviteTask/info", page);
  EXPECT_EQ(after["data"]["taked"].get<int>(), before["data"]["taked"].get<int>() + 1);
  EXPECT_EQ(after["data"]["canTakeNum"].get<int>(), before["data"]["canTakeNum"].get<int>() - 1);
  EXPECT_EQ(Post("/main/inviteTask/info", page, "d2")["data"]["taked"], before["data"]["taked"]);
}

}  // namespace
