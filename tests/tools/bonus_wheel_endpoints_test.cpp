/*
 * Talks to the reward endpoints of the in-process back-end over loopback and checks wheel spins,
 * the coin pool they feed, withdrawals from that pool and the wheel's configuration. SetUp
 * installs the endpoints on a back-end made anew for each test, so balances do not carry over.
 * Spins are steered by writing a fixed slot into the back-end's state, and results are read from
 * later replies. The header's deviceId decides whose pool a request touches.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/text/hash.h"
#include "platform/text/url.h"
#include "reward/extensions/tasks/task_constants.h"
#include "standin/reward_endpoints.h"
#include "support/standin_fixture.h"

namespace {

using nlohmann::json;

class BonusWheelEndpointsTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    // The base goes first because it creates the back-end that the endpoints are installed on.
    bgtest::StandinTest::SetUp();
    standin::InstallRewardEndpoints(Backend());
  }
  // A header the rebate accepts (the seed's secret is empty), or one with a wrong signature.
  static std::string Header(const std::string& device, bool goodSign = true) {
    // The same stamp goes into the signed text and the header; two separate clock reads could
    // differ by a second and break the signature.
    const std::string stamp = std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    const std::string text = "deviceId=" + device + "&packageName=pkg&timestamp=" + stamp + "&key=";
    // The signature is the MD5 of the escaped text in hex. The word used for the wrong case can
    // never match, since an MD5 in hex has 32 digits.
    const std::string sign =
        goodSign ? platform::text::Md5Hex(platform::text::EscapeForSigning(text)) : "bad";
    return json{{"deviceId", device}, {"packageName", "pkg"}, {"timestamp", stamp}, {"sign", sign}}.dump();
  }
  json Send(const char* method, const std::string& path, const std::string& header, const std::string& body) {
    return SendJson(method, path, header, body);
  }
  static std::string Spin() {
    return json{{"data", {{"gameCode", std::string(reward::tasks::kNewWheelGameCode)}}}}.dump();
  }
};

TEST_F(BonusWheelEndpointsTest, ASpinNeedsTheHeaderAndCreditsTheSlotsCoinsToThePoolsBalance) {
  // Fixing the slot takes chance out of the spin: 105 pays 1000 coins and no cash.
  Backend().WithState([](standin::State& state) { state["new_wheel"]["fixedSlot"] = 105; });
  // A wrong signature and a missing header are both refused. The pool below holds exactly 1000, so
  // neither attempt credited anything.
  EXPECT_EQ(Send("POST", "/main/ad/rebate", Header("d1", false), Spin())["code"], 1);
  EXPECT_EQ(Send("POST", "/main/ad/rebate", "", Spin())["code"], 1);
  const json spin = Send("POST", "/main/ad/rebate", Header("d1"), Spin());
  ASSERT_EQ(spin["code"], 0);
  EXPECT_EQ(spin["data"]["wheelId"], 105);
  EXPECT_EQ(spin["data"]["addCoin"], 1000);
  EXPECT_EQ(spin["data"]["withdrawAmount"], 0);
  const json pool = Send("GET", "/main/bonusPool/info", Header("d1"), "");
  ASSERT_EQ(pool["code"], 0);
  EXPECT_EQ(pool["data"]["coin"], 1000);
  EXPECT_EQ(pool["data"]["rate"], 10000);
  EXPECT_GT(pool["data"]["curTime"].get<std::int64_t>(), 0);
  // Slot 106 is the opposite case, paying 0.5 in cash and no coins.
  Backend().WithState([](standin::State& state) { state["new_wheel"]["fixedSlot"] = 106; });
  const json cash = Send("POST", "/main/ad/rebate", Header("d1"), Spin());
  EXPECT_EQ(cash["data"]["addCoin"], 0);
  EXPECT_EQ(cash["data"]["withdrawAmount"], 0.5);
}

TEST_F(BonusWheelEndpointsTest, APoolWithdrawalTakesThatDevicesPoolOnly) {
  EXPECT_EQ(Send("GET", "/main/bonusPool/info", Header("d1"), "")["data"]["take"], 0);
  const json body = {{"amount", 1.2}, {"type", "bonus_pool"}, {"id", 1}, {"withdrawType", "PayPal"}};
  ASSERT_EQ(Send("POST", "/main/withdraw/apply", Header("d1"), body.dump())["code"], 0);
  // Only the device that applied moves from 0 to 1; the second device, asked next, must still show
  // 0.
  EXPECT_EQ(Send("GET", "/main/bonusPool/info", Header("d1"), "")["data"]["take"], 1);
  EXPECT_EQ(Send("GET", "/main/bonusPool/info", Header("d2"), "")["data"]["take"], 0);
  const json records = Send("POST", "/payment/withdraw/records", Header("d2"),
                            json{{"data", {{"source", "bonus_pool"}}}}.dump());
  // The seed's pool lines cover every transfer status.
  std::set<int> statuses;
  // The set drops repeats, so several lines may share a status, but a value outside -1 to 6 or a
  // missing one fails the comparison.
  for (const json& line : records["data"]["beanList"]) statuses.insert(line["transferStatus"].get<int>());
  EXPECT_EQ(statuses, (std::set<int>{-1, 0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(BonusWheelEndpointsTest, TheWheelsConfigurationHasEightWeightedSlotsOfFourTypes) {
  const json config = Send("GET", "/main/newWheel/config", "", "");
  ASSERT_EQ(config["code"], 0);
  const json& slots = config["data"]["wheelRewards"];
  ASSERT_EQ(slots.size(), 8u);
  std::set<int> types;
  for (const json& slot : slots) {
    types.insert(slot["type"].get<int>());
    // A weighted draw could never land on a slot whose weight is zero.
    EXPECT_GT(slot["weight"].get<int>(), 0);
  }
  // Eight slots share four types, so repeats are expected and only the distinct values are
  // compared.
  EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4}));
}

}  // namespace
