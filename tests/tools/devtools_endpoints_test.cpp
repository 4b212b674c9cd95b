/*
 * Checks the developer-tool requests that the in-process back-end answers: the withdraw test, the
 * account test and the change of country. SetUp adds both the reward and the in-game endpoints to
 * the new back-end. Results are read from the replies and, where storage matters, from a copy of
 * the back-end's state.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "devtools/devtools_protocol.h"
#include "standin/ingame_endpoints.h"
#include "standin/reward_endpoints.h"
#include "support/standin_fixture.h"

namespace {

using nlohmann::json;

class DevtoolsEndpointsTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    bgtest::StandinTest::SetUp();
    standin::InstallRewardEndpoints(Backend());
    standin::InstallIngameEndpoints(Backend());
  }
  // The header carries the device alone, with no signature. The id is pasted in unescaped, so it
  // must not contain quotes or backslashes.
  static std::string Device(const std::string& id) { return R"({"deviceId":")" + id + R"("})"; }
  const std::string withdrawTest = "/payment" + std::string(devtools::kWithdrawTestPath);
  const std::string accountTest = "/payment" + std::string(devtools::kAccountTestPath);
};

TEST_F(DevtoolsEndpointsTest, TheWithdrawTestNeedsAWrappedSysCodeAndIsKeptPerDevice) {
  struct Case {
    std::string body;
    int code;
  };
  // Only a non-empty string inside the data object passes; an empty one, an unwrapped one, a
  // number and a body that is not JSON all give code 1.
  const Case cases[] = {
      {R"({"data":{"sysCode":"gold"}})", 0},
      {R"({"data":{"sysCode":""}})", 1},
      {R"({"sysCode":"gold"})", 1},
      {R"({"data":{"sysCode":7}})", 1},
      {"not json", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(SendJson("POST", withdrawTest, Device("d1"), c.body)["code"], c.code);
  }
  EXPECT_EQ(
      SendJson("POST", withdrawTest, Device("d2"), R"({"data":{"sysCode":"silver"}})")["data"]["sysCode"],
      "silver");
  const json state = Backend().StateCopy()["devtools"]["withdrawTests"];
  // Five bodies were posted for d1 but one entry is stored, so the refused ones left no trace.
  EXPECT_EQ(state["d1"], json::array({"gold"}));
  EXPECT_EQ(state["d2"], json::array({"silver"}));
}

TEST_F(DevtoolsEndpointsTest, TheAccountTestTakesAnEmptyBodyAndCountsPerDevice) {
  EXPECT_EQ(SendJson("POST", accountTest, Device("d1"))["data"]["tests"], 1);
  EXPECT_EQ(SendJson("POST", accountTest, Device("d1"))["data"]["tests"], 2);
  // The second device starts again at 1 although the first has reached 2.
  EXPECT_EQ(SendJson("POST", accountTest, Device("d2"))["data"]["tests"], 1);
}

TEST_F(DevtoolsEndpointsTest, TheCountryChangeTakesACodeInEitherCase) {
  const json lower =
      SendJson("GET", "/account/user/country?source=devtools&userId=5&countryCode=br", Device("d1"));
  EXPECT_EQ(lower["code"], 0);
  EXPECT_EQ(lower["data"]["countryCode"], "BR");
  EXPECT_EQ(Backend().StateCopy()["account"]["users"]["5"]["countryCode"], "BR");
  // Two letters are not enough: zz has the right shape and is still refused.
  EXPECT_EQ(SendJson("GET", "/account/user/country?userId=5&countryCode=zz", Device("d1"))["code"], 1);
}

}  // namespace
