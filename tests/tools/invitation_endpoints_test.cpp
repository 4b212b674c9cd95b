#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "standin/reward_endpoints.h"
#include "support/standin_fixture.h"

namespace {

using nlohmann::json;

class InvitationEndpointsTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    bgtest::StandinTest::SetUp();
    standin::InstallRewardEndpoints(Backend());
  }
  json Send(const char* method, const std::string& path, const std::string& body = "") {
    return SendJson(method, path, R"({"deviceId":"d1"})", body);
  }
};

// The seeded lists as the screens page them: (page, size) -> entries.
TEST_F(InvitationEndpointsTest, TheFriendRebatePagesItsThreeLists) {
  struct Case {
    const char* path;
    const char* list;  // the member holding the page; "" for the data itself
    int page;
    int size;
    std::size_t entries;
  };
  // The rows pin the seeded lengths. The rebates number 23: page 3 of 10 holds 3, and page 2 of 19
  // holds 23 - 19 = 4. The rank has 2 * 20 + 15 = 55 entries and the record 20 + 7 = 27. A page
  // past the end is an empty array with code 0, not an error.
  const std::vector<Case> cases = {
      {"/main/friendRebate/info", "invitedAdRebates", 1, 10, 10},
      {"/main/friendRebate/info", "invitedAdRebates", 3, 10, 3},
      {"/main/friendRebate/info", "invitedAdRebates", 4, 10, 0},
      {"/main/friendRebate/info", "invitedAdRebates", 1, 1, 1},
      {"/main/friendRebate/info", "invitedAdRebates", 1, 9, 9},
      {"/main/friendRebate/info", "invitedAdRebates", 2, 19, 4},
      {"/main/friendRebate/info", "invitedAdRebates", 1, 20, 20},
      {"/main/friendRebate/rank", "", 1, 20, 20},
      {"/main/friendRebate/rank", "", 3, 20, 15},
      {"/main/friendRebate/rank", "", 4, 20, 0},
      {"/main/friendRebate/record", "coinRecordList", 1, 20, 20},
      {"/main/friendRebate/record", "coinRecordList", 2, 20, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.page) + "x" + std::to_string(c.size));
    const json reply = Send("GET", std::string(c.path) + "?pageNum=" + std::to_string(c.page) +
                                       "&pageSize=" + std::to_string(c.size));
    ASSERT_EQ(reply["code"], 0);
    const json& list = std::string(c.list).empty() ? reply["data"] : reply["data"][c.list];
    ASSERT_TRUE(list.is_array());
    EXPECT_EQ(list.size(), c.entries);
  }
  // Pages count from 1, so page 0 is refused with code 1, as are a zero size, absent parameters
  // and text in place of a number.
  for (const char* bad : {"?pageNum=0&pageSize=10", "?pageNum=1&pageSize=0", "", "?pageNum=x&pageSize=10"})
    EXPECT_EQ(Send("GET", std::string("/main/friendRebate/info") + bad)["code"], 1) << bad;
  const json history =
      Send("GET", "/main/friendRebate/record?pageNum=1&pageSize=20")["data"]["coinRecordList"];
  bool ad = false, invite = false;
  for (const json& line : history) {
    ad = ad || line["operate"] == "invite_ad";
    invite = invite || line["operate"] == "invite_user";
  }
  EXPECT_TRUE(ad && invite);
}

TEST_F(InvitationEndpointsTest, AnOldInvitedCashOutZeroesOnlyThatDevicesAmount) {
  const json before = Send("GET", "/main/oldInvited/info")["data"];
  EXPECT_EQ(before["invitedAdRebates"].size(), 30u);
  // Without a positive amount here, the zero after the cash-out would prove nothing.
  ASSERT_GT(before["amount"].get<double>(), 0);
  const json apply = json{{"amount", 1}, {"type", "old_invited"}, {"id", 1}, {"withdrawType", "PayPal"}};
  ASSERT_EQ(Send("POST", "/main/withdraw/apply", apply.dump())["code"], 0);
  const json after = Send("GET", "/main/oldInvited/info")["data"];
  EXPECT_EQ(after["amount"], 0);
  EXPECT_EQ(after["rewardInviteNum"], 0);
  // The invited count stays at 30: the cash-out clears the reward, not the invitations.
  EXPECT_EQ(after["invitedUserNum"], 30);
}

}  // namespace
