#include "standin/reward_endpoints.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "reward/extensions/malls/mall_constants.h"
#include "standin/card_endpoints.h"
#include "standin/offer_wall_endpoints.h"
#include "support/standin_fixture.h"

namespace {

using nlohmann::json;

class RewardEndpointsTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    bgtest::StandinTest::SetUp();
    standin::InstallRewardEndpoints(Backend());
  }
  // Sends an empty object without a device header. A body that is not JSON gives a discarded
  // value, and a failed request gives null after the check has been recorded.
  json Post(const std::string& path) {
    httplib::Client client("127.0.0.1", Backend().Port());
    client.set_read_timeout(10, 0);
    auto res = client.Post(path, "{}", "application/json");
    EXPECT_TRUE(res);
    return res ? json::parse(res->body, nullptr, false) : json();
  }
};

// The desktop's answers come from the seed data in tools/data.
TEST_F(RewardEndpointsTest, ConfigurationsComeFromTheSeedData) {
  json enter = Post("/main/sdk/enter/config");
  EXPECT_EQ(enter["code"], 0);
  EXPECT_EQ(enter["data"]["dailyAdLimit"], 50);
  EXPECT_TRUE(enter["data"]["gameSceneConfigList"].is_array());

  json client = Post("/main/client/config");
  EXPECT_EQ(client["code"], 0);
  ASSERT_TRUE(client["data"]["config"].is_string());
  // The configuration travels as text inside the JSON answer, so it has to be parsed a second
  // time.
  EXPECT_TRUE(json::parse(client["data"]["config"].get<std::string>()).is_object());
}

TEST_F(RewardEndpointsTest, MissingSeedMembersAnswerEmptyObjects) {
  Backend().WithState([](standin::State& state) {
    state.erase("enter_config");
    state.erase("client_config");
  });
  EXPECT_EQ(Post("/main/sdk/enter/config")["data"], json::object());
  // The missing configuration is still answered as text, the two characters of an empty object, so
  // a client that parses the member keeps working.
  EXPECT_EQ(Post("/main/client/config")["data"]["config"], "{}");
}

// The vendor's materials service answers plain requests only.
TEST_F(RewardEndpointsTest, MaterialsRefuseARewardHeaderAndAnswerTheSeedRows) {
  struct Case {
    const char* name;
    const char* path;
    httplib::Headers headers;
    int code;
  };
  for (const Case& c : {
           // The second row differs from the first only by the header, whose value is an empty
           // object: its presence alone brings the refusal.
           Case{"plain", "/cdn/materials?app_key=K", {}, 0},
           Case{"reward header",
                "/cdn/materials?app_key=K",
                {{"X-Ad-Header", "{}"}},
                standin::kRewardHeaderRefusedCode},
           Case{"no key", "/cdn/materials", {}, standin::kMissingAppKeyCode},
       }) {
    SCOPED_TRACE(c.name);
    httplib::Client client("127.0.0.1", Backend().Port());
    auto res = client.Get(c.path, c.headers);
    ASSERT_TRUE(res);
    json reply = json::parse(res->body, nullptr, false);
    EXPECT_EQ(reply["code"], c.code);
    // Rows are expected only with code 0; the refusals are judged by their code alone.
    if (c.code == 0) {
      ASSERT_TRUE(reply["data"].is_array());
      EXPECT_FALSE(reply["data"].empty());
    }
  }
}

// The custom-coin total follows the credits, each worth the seeded amount.
TEST_F(RewardEndpointsTest, CustomCoinCreditsAddToTheTotal) {
  json total = Post("/main/custom/coin/total");
  EXPECT_EQ(total["code"], 0);
  EXPECT_EQ(total["data"]["showRate"], 100);
  // Asking for the total credits nothing: it starts at 0, follows the two credits to 50 and 100,
  // and is still 100 when read again at the end.
  EXPECT_EQ(total["data"]["totalCoin"], 0);
  for (double expected : {50.0, 100.0}) {
    json added = Post("/main/custom/coin/add");
    EXPECT_EQ(added["code"], 0);
    EXPECT_EQ(added["data"]["addCoin"], 50);
    EXPECT_EQ(added["data"]["totalCoin"].get<double>(), expected);
  }
  EXPECT_EQ(Post("/main/custom/coin/total")["data"]["totalCoin"].get<double>(), 100.0);
}

// The currency page takes only the flat body of a coin amount and a level integer; the points page
// carries the seeded items with every condition kind.
TEST_F(RewardEndpointsTest, MallPagesAnswerTheSeedAndTheCurrencyPageRefusesOtherBodies) {
  namespace mall = reward::mall;
  httplib::Client client("127.0.0.1", Backend().Port());
  client.set_read_timeout(10, 0);
  // The shared constant leaves out the service prefix, so it is put in front here and again for
  // the points page.
  const std::string currency = "/main" + std::string(mall::kCurrencyPagePath);
  struct Case {
    const char* name;
    const char* body;
    bool taken;
  };
  // Each refused row breaks one rule: the wrapping, the whole level, the number type of the coin,
  // the exact set of members, or JSON itself. The coin may have a fraction, as 2.5 in the first
  // row shows; the level may not.
  for (const Case& c : {
           Case{"flat", R"({"gameCoin":2.5,"gameLevel":7})", true},
           Case{"wrapped", R"({"data":{"gameCoin":2.5,"gameLevel":7}})", false},
           Case{"level not whole", R"({"gameCoin":2.5,"gameLevel":7.5})", false},
           Case{"coin as text", R"({"gameCoin":"2.5","gameLevel":7})", false},
           Case{"extra member", R"({"gameCoin":2.5,"gameLevel":7,"x":1})", false},
           Case{"not json", "gameCoin=2.5", false},
       }) {
    SCOPED_TRACE(c.name);
    auto res = client.Post(currency, c.body, "application/json");
    ASSERT_TRUE(res);
    json reply = json::parse(res->body, nullptr, false);
    EXPECT_EQ(reply["code"] == 0, c.taken);
    if (c.taken) {
      EXPECT_DOUBLE_EQ(reply["data"]["coin"].get<double>(), 2.5);
      // The coin comes back unchanged and the amount is a tenth of it: 2.5 coins give 0.25.
      EXPECT_DOUBLE_EQ(reply["data"]["amount"].get<double>(), 0.25);
    }
  }

  auto page = client.Get("/main" + std::string(mall::kPointsPagePath));
  ASSERT_TRUE(page);
  json points = json::parse(page->body, nullptr, false);
  ASSERT_EQ(points["code"], 0);
  EXPECT_EQ(points["data"]["rate"], 10000);
  // The codes are gathered over the items, so one item need not carry them all. Comparing sets
  // ignores repeats but fails on a missing code as well as on an unknown one.
  std::set<std::string> codes;
  bool newUser = false;
  bool exhausted = false;
  for (const json& item : points["data"]["withdrawItems"]) {
    newUser = newUser || item["resetType"] == 3;
    // An item counts as exhausted once its withdrawals reach the maximum, so equal numbers are
    // enough.
    exhausted = exhausted || item["withdrawTimes"].get<int>() >= item["maxWithdrawTimes"].get<int>();
    for (const json& task : item["tasks"]) codes.insert(task["gameCode"].get<std::string>());
  }
  EXPECT_TRUE(newUser);
  EXPECT_TRUE(exhausted);
  EXPECT_EQ(codes,
            (std::set<std::string>{std::string(mall::kSignInCode), std::string(mall::kInviteCode),
                                   std::string(mall::kGameLevelCode), std::string(mall::kDailyAdCode)}));
}

}  // namespace

// The card of each device comes from the seed; a device without one is refused, as is a body that
// is not an object.
TEST_F(RewardEndpointsTest, TheCardAnswersTheDevicesCard) {
  struct Case {
    const char* name;
    const char* device;
    const char* body;
    int code;
  };
  // An unknown device and an absent header get the same code. The bad body uses the seeded device,
  // so its code 1 can come only from the body.
  for (const Case& c :
       {Case{"seeded", "desktop-card", "{}", 0}, Case{"no card", "someone-else", "{}", standin::kNoCardCode},
        Case{"no header", nullptr, "{}", standin::kNoCardCode}, Case{"bad body", "desktop-card", "[]", 1}}) {
    SCOPED_TRACE(c.name);
    httplib::Client client("127.0.0.1", Backend().Port());
    httplib::Headers headers;
    // A null device means that no header is sent at all, which differs from sending an unknown
    // device.
    if (c.device) headers.emplace("X-Ad-Header", json{{"deviceId", c.device}}.dump());
    auto res = client.Post("/payment/card/info", headers, c.body, "application/json");
    ASSERT_TRUE(res);
    json reply = json::parse(res->body, nullptr, false);
    EXPECT_EQ(reply["code"], c.code);
    if (c.code == 0) {
      // The fields are texts, the amount included.
      for (const char* key : {"amount", "cardNumber", "cvc", "expiry", "ppCardId"})
        EXPECT_TRUE(reply["data"][key].is_string()) << key;
    }
  }
}

// Redeem codes: framed bodies only, each seeded code once per device, refusals as scripted.
TEST_F(RewardEndpointsTest, RedeemCodesAnswerOncePerDeviceAndRefuseOtherBodies) {
  // The device is pasted into the header text without escaping, so it must be a plain name such as
  // the ones below.
  auto redeem = [this](const std::string& body, const std::string& device) {
    httplib::Client client("127.0.0.1", Backend().Port());
    auto res =
        client.Post("/main/operational/redeem", {{"X-Ad-Header", R"({"deviceId":")" + device + R"("})"}},
                    body, "application/json");
    EXPECT_TRUE(res);
    return res ? json::parse(res->body, nullptr, false) : json();
  };
  // The code goes through the JSON library, which adds the quotes and escapes what needs it.
  auto framed = [](const std::string& code) {
    return R"({"param":{"redeemCode":)" + json(code).dump() + "}}";
  };
  json first = redeem(framed("BUBBLE2027"), "a");
  EXPECT_EQ(first["code"], 0);
  EXPECT_EQ(first["data"]["result"], 1);
  EXPECT_EQ(first["data"]["addCoin"], 500);
  EXPECT_EQ(first["data"]["addBonus"], 0.5);
  // A repeated or unknown code answers result 0, while the expired one has a reply code of its
  // own. Device b can still redeem what a has used, so the use is recorded per device.
  EXPECT_EQ(redeem(framed("BUBBLE2027"), "a")["data"]["result"], 0);
  EXPECT_EQ(redeem(framed("BUBBLE2027"), "b")["data"]["result"], 1);
  EXPECT_EQ(redeem(framed("NOSUCH"), "a")["data"]["result"], 0);
  EXPECT_EQ(redeem(framed("EXPIRED2025"), "a")["code"], 30);
  // The bodies lack the outer frame, carry a number as the code, or are cut short. Device c has
  // redeemed nothing before, so an earlier use cannot be the cause of the refusal.
  for (const std::string& body : {std::string(R"({"redeemCode":"BUBBLE2027"})"),
                                  std::string(R"({"param":{"redeemCode":7}})"), std::string("{\"param\":")}) {
    SCOPED_TRACE(body);
    EXPECT_EQ(redeem(body, "c")["code"], 1);
  }
}
