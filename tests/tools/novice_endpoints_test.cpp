#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/text/hash.h"
#include "platform/text/url.h"
#include "standin/reward_endpoints.h"
#include "support/standin_fixture.h"

namespace {

using nlohmann::json;

class NoviceEndpointsTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    bgtest::StandinTest::SetUp();
    standin::InstallRewardEndpoints(Backend());
  }
  // A header the rebate accepts (the seed's secret is empty).
  static std::string Header(const std::string& device) {
    // The time is taken once, in whole seconds, and used in both the signed text and the header.
    // Two readings could fall in different seconds and give a sign that does not fit its
    // timestamp.
    const std::string stamp = std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    const std::string text = "deviceId=" + device + "&packageName=pkg&timestamp=" + stamp + "&key=";
    // The text is escaped first and hashed after, so the sign covers the escaped form.
    return json{{"deviceId", device},
                {"packageName", "pkg"},
                {"timestamp", stamp},
                {"sign", platform::text::Md5Hex(platform::text::EscapeForSigning(text))}}
        .dump();
  }
  json Post(const std::string& path, const std::string& device, const std::string& body = "{}") {
    httplib::Client client("127.0.0.1", Backend().Port());
    client.set_read_timeout(10, 0);
    httplib::Headers headers{{"X-Ad-Header", Header(device)}};
    auto res = client.Post(path, headers, body, "application/json");
    EXPECT_TRUE(res);
    // A body that is not JSON parses to a discarded value instead of throwing. No reply at all
    // gives null, after the failure has been recorded.
    return res ? json::parse(res->body, nullptr, false) : json();
  }
  json PoolCoins(const std::string& device) {
    httplib::Client client("127.0.0.1", Backend().Port());
    auto res = client.Get("/main/bonusPool/info", httplib::Headers{{"X-Ad-Header", Header(device)}});
    EXPECT_TRUE(res);
    return res ? json::parse(res->body, nullptr, false)["data"]["coin"] : json();
  }
};

TEST_F(NoviceEndpointsTest, TheSeedServesTheCashOfferOrTheCoinOfferAsTold) {
  const json cash = Post("/main/newUser/envelope", "d1");
  ASSERT_EQ(cash["code"], 0);
  EXPECT_EQ(cash["data"]["rewardType"], 1);
  EXPECT_GT(cash["data"]["cash"].get<double>(), 0);
  Backend().WithState([](standin::State& state) { state["novice"]["serve"] = "coin"; });
  const json coin = Post("/main/newUser/envelope", "d1");
  ASSERT_EQ(coin["code"], 0);
  EXPECT_EQ(coin["data"]["rewardType"], 2);
  EXPECT_EQ(coin["data"]["video"], 1);
}

TEST_F(NoviceEndpointsTest, TheCoinEnvelopeCreditsTheRebateBalanceOncePerDevice) {
  // One ad rebate first, so the envelope adds to a balance that is there.
  ASSERT_EQ(Post("/main/ad/rebate", "d1", "")["code"], 0);
  const double before = PoolCoins("d1").get<double>();
  for (const char* serve : {"cash", "coin"}) {
    SCOPED_TRACE(serve);
    // Each round must meet d2 as a new device, or the second one would be refused for the claim
    // made in the first. Only d2 leaves the rebate users, so d1 keeps the balance that is compared
    // after the loop.
    Backend().WithState([serve](standin::State& state) {
      state["novice"]["serve"] = serve;
      state["novice"]["users"] = json::object();
      state["rebate"]["users"].erase("d2");
    });
    // The coin offer is credited also while the cash offer is served (the daily bonus's coin
    // envelope asks for it).
    const json first = Post("/main/newUser/coin", "d2");
    ASSERT_EQ(first["code"], 0);
    // Texts, as the live server sends them.
    EXPECT_DOUBLE_EQ(std::stod(first["data"]["addCoin"].get<std::string>()), 8000);
    EXPECT_DOUBLE_EQ(std::stod(first["data"]["coin"].get<std::string>()), 8000);
    EXPECT_EQ(PoolCoins("d2"), 8000);
    // The refused claim must leave the balance at 8000, not raise it to 16000.
    const json again = Post("/main/newUser/coin", "d2");
    EXPECT_NE(again["code"], 0);
    EXPECT_EQ(PoolCoins("d2"), 8000);
  }
  const json other = Post("/main/newUser/coin", "d1");
  ASSERT_EQ(other["code"], 0);
  EXPECT_EQ(PoolCoins("d1").get<double>(), before + 8000);

  // The whole member is replaced, which removes the coin offer along with the recorded users.
  Backend().WithState([](standin::State& state) {
    state["novice"] = {{"offer", {{"cash", 5}, {"rewardType", 1}}}, {"users", json::object()}};
  });
  EXPECT_NE(Post("/main/newUser/coin", "d3")["code"], 0) << "a cash offer and no coin offer";
}

TEST_F(NoviceEndpointsTest, TheHistoryHoldsDailyBonusAndEnvelopeLines) {
  const json records = Post("/payment/withdraw/records", "d1",
                            json{{"data", {{"source", "daily_bonus,new_user_envelope"}}}}.dump());
  ASSERT_EQ(records["code"], 0);
  // The set drops repeats, so the number of lines is free, but a line of a third kind would fail
  // the comparison.
  std::set<int> sources;
  for (const json& line : records["data"]["beanList"]) sources.insert(line["rewardType"].get<int>());
  EXPECT_EQ(sources, (std::set<int>{2, 6}));
}

}  // namespace
