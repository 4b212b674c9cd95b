// The affiliate coupon client against the stand-in's campaign interface: the signature the service
// checks, the query it decodes, and what each kind of answer makes of the coupon.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http.h"
#include "reward/extensions/malls/lottery/affiliate_ad_client.h"
#include "reward/extensions/malls/lottery/lottery_fixture.h"
#include "standin/affiliate_endpoints.h"

namespace {

using reward::AffiliateAdClient;
using reward::LazadaBean;

TEST(AffiliateSignature, SignsThePathAndTheNonEmptyPairsInOrdinalOrder) {
  // Ordinal order goes by character code, so "C" (67) sorts before "a" (97) and "b" (98); an order
  // that ignored case would put it last and change the digest.
  const AffiliateAdClient::Params params{{"b", "2"}, {"a", "1"}, {"C", "3"}, {"d", ""}};
  EXPECT_EQ(AffiliateAdClient::SignQuery(params, "secret", "/api/path"),
            "9F476188FFE3F0FF8AD95A95948E726B84F55B3A55937620B4B0BFF200936FB0");
  // The empty value takes no part: the same signature without it.
  EXPECT_EQ(AffiliateAdClient::SignQuery({{"b", "2"}, {"a", "1"}, {"C", "3"}}, "secret", "/api/path"),
            AffiliateAdClient::SignQuery(params, "secret", "/api/path"));
}

TEST(AffiliateSignature, AgreesWithTheServicesVerifierOnAwkwardValues) {
  // The sets cover keys that differ in case alone, values holding JSON text, quotes and the
  // query's own separators, and an empty key beside a normal one.
  const std::vector<AffiliateAdClient::Params> cases = {
      {{"b", "2"}, {"a", "1"}, {"C", "3"}, {"d", ""}},
      {{"Key", "upper"}, {"key", "lower"}, {"KEY", "caps"}},
      {{"campaign_ids", R"(["c-1","c&2"])"}, {"country", "my&x=1"}, {"q", "say \"hi\" [now]"}},
      {{"", "no key"}, {"gaid", "ab-cd"}},
  };
  for (const auto& params : cases) {
    // Copied into the list of pairs that the verifier takes. No set may be empty, since the
    // failure message reads the first pair.
    std::vector<std::pair<std::string, std::string>> pairs(params.begin(), params.end());
    EXPECT_EQ(AffiliateAdClient::SignQuery(params, "k3y", "/p"),
              standin::AffiliateSignature(pairs, "k3y", "/p"))
        << pairs.front().first;
  }
}

// Adds a blocking call around the client's callback. An empty optional means the callback never
// ran, which differs from a bean whose show is false.
class AffiliateClientTest : public lotterytest::LotteryTest {
 protected:
  // One request; the bean `finish` got, and how often it ran.
  std::optional<LazadaBean> Fetch(const std::string& country = "MY") {
    std::optional<LazadaBean> got;
    // Reset per call, so a test that fetches in a loop sees the count of the latest request.
    calls = 0;
    // The callback writes to a local by reference, so Settle has to bring the request to its end
    // before Fetch returns.
    AffiliateAdClient::RatRequest(lotterytest::kAdId, country, [this, &got](const LazadaBean& bean) {
      got = bean;
      ++calls;
    });
    Settle();
    return got;
  }
  int calls = 0;
};

TEST_F(AffiliateClientTest, SendsTheParametersInOrderEscapedAndSignedOverTheRawValues) {
  Eligible({{"cmp-1003", true}});
  // A country code with reserved characters cannot add parameters of its own.
  const std::optional<LazadaBean> bean = Fetch("MY&sign=forged");
  // Guards the dereferences below; a missing callback ends the test here.
  ASSERT_TRUE(bean);
  EXPECT_TRUE(bean->show) << "the stand-in verified the signature";
  const std::vector<standin::Request> sent = backend->RequestsTo(lotterytest::kAffiliatePath);
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : sent[0].params) keys.push_back(key);
  // "sign_method" and "user_type" come from the fixture's fixedParams, yet "country" stands
  // between them. "sign" comes last, as it is computed from the others.
  EXPECT_EQ(keys, (std::vector<std::string>{"app_key", "timestamp", "sign_method", "country", "user_type",
                                            "gaid", "campaign_ids", "sign"}));
  EXPECT_EQ(sent[0].Param("country"), "MY&sign=forged");
  // All five ids of the campaign table are asked for, in table order, whatever the service holds
  // eligible.
  EXPECT_EQ(sent[0].Param("campaign_ids"), R"(["cmp-1001","cmp-1002","cmp-1003","cmp-1004","cmp-1005"])");
  // Exact equality works because the time comes from the fake clock, which stands still during the
  // request.
  EXPECT_EQ(sent[0].Param("timestamp"), std::to_string(platform::DateTime::UtcNow().ToUnixMilliseconds()));
  EXPECT_EQ(sent[0].HeaderValue("Accept"), "application/json");
  EXPECT_FALSE(sent[0].HeaderValue("X-Ad-Header")) << "the reward servers' header stays with them";
  // Checked on the raw query, since the decoded parameters above would look the same whether or
  // not these characters had been escaped.
  EXPECT_EQ(sent[0].query.find('"'), std::string::npos);
  EXPECT_EQ(sent[0].query.find('['), std::string::npos);
}

TEST_F(AffiliateClientTest, TurnsEachKindOfAnswerIntoACouponOrNone) {
  struct Case {
    const char* what;
    // When empty, the service's campaigns stay as the case before left them, which is harmless
    // where a scripted reply is given instead.
    std::vector<std::pair<std::string, bool>> flags;
    std::optional<nlohmann::json> reply;  // instead of the service's own
    std::optional<standin::FaultStep> fault;
    std::optional<std::string> campaign;  // none: show false
  };
  // The code is passed as JSON and not as text, so that a case can send the number 0 as well as a
  // string.
  const auto ok = [](nlohmann::json code, nlohmann::json campaigns) {
    return nlohmann::json{{"code", code}, {"data", {{"campaigns", campaigns}, {"token", "t-9"}}}};
  };
  const nlohmann::json eligible3 = nlohmann::json::array({{{"campaign_id", "cmp-1003"}, {"eligible", true}}});
  // With 1003 and 1005 both eligible the earlier one wins, and cmp-9999 is skipped because the
  // fixture's table has no such row. The cases with a fault still mark cmp-1003 eligible, so a
  // missing coupon there comes from the fault and not from an empty list.
  const std::vector<Case> cases = {
      {"flags F F T F T",
       {{"cmp-1001", false},
        {"cmp-1002", false},
        {"cmp-1003", true},
        {"cmp-1004", false},
        {"cmp-1005", true}},
       {},
       {},
       "cmp-1003"},
      {"nothing eligible", {{"cmp-1001", false}, {"cmp-1002", false}}, {}, {}, std::nullopt},
      {"unknown id passed over", {{"cmp-9999", true}, {"cmp-1004", true}}, {}, {}, "cmp-1004"},
      {"other code text", {}, ok("Throttled", eligible3), {}, std::nullopt},
      {"numeric code reads as its text", {}, ok(0, eligible3), {}, "cmp-1003"},
      {"no code", {}, nlohmann::json{{"data", {{"campaigns", eligible3}}}}, {}, std::nullopt},
      {"not JSON",
       {{"cmp-1003", true}},
       {},
       standin::FaultStep{.times = 1, .body = "<html>busy</html>"},
       std::nullopt},
      {"HTTP 500", {{"cmp-1003", true}}, {}, standin::FaultStep{.times = 1, .status = 500}, std::nullopt},
      {"HTTP 201", {{"cmp-1003", true}}, {}, standin::FaultStep{.times = 1, .status = 201}, std::nullopt},
      {"time-out", {{"cmp-1003", true}}, {}, standin::FaultStep{.times = 1, .hang = true}, std::nullopt},
  };
  // At full length the hanging request would outlast the 10 s after which Settle gives up. The
  // base fixture's constructor restores the default settings for the next test.
  platform::Http::Current().Settings().timeoutScale = 0.005;  // 30 s become 150 ms
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.flags.empty()) Eligible(c.flags);
    // Passing an empty list also removes replies left over from the case before.
    AffiliateReplies(c.reply ? nlohmann::json::array({*c.reply}) : nlohmann::json::array());
    if (c.fault) backend->SetFault(lotterytest::kAffiliatePath, *c.fault);
    const std::optional<LazadaBean> bean = Fetch();
    backend->ClearFaults();
    backend->ReleaseAll();
    ASSERT_TRUE(bean);
    // Failures report through the same callback, and once: a time-out must not be followed by a
    // second call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bean->show, c.campaign.has_value());
    if (c.campaign) {
      EXPECT_EQ(bean->campaignId, *c.campaign);
      EXPECT_EQ(bean->campaignType, "type-" + *c.campaign);
      EXPECT_EQ(bean->clickUrl, backend->Url("/shop/coupon/" + *c.campaign) + "?a=1");
      // The length and the missing hyphens fit a UUID of 36 characters with its four hyphens taken
      // out.
      EXPECT_EQ(bean->eventId.size(), 32u);
      EXPECT_EQ(bean->eventId.find('-'), std::string::npos);
      EXPECT_FALSE(bean->token.empty());
    } else {
      EXPECT_TRUE(bean->campaignId.empty());
      EXPECT_TRUE(bean->impressionTrackingUrl.empty());
    }
  }
}

TEST_F(AffiliateClientTest, AWrongSecretIsRefusedByTheService) {
  reward::SDKConfig::Instance().affiliate.appSecret = "not-the-secret";
  Eligible({{"cmp-1003", true}});
  const std::optional<LazadaBean> bean = Fetch();
  ASSERT_TRUE(bean);
  EXPECT_FALSE(bean->show);
  EXPECT_EQ(calls, 1);
}

TEST_F(AffiliateClientTest, LogLinesKeepTheSecretAdIdSignatureAndTokenOut) {
  Eligible({{"cmp-1003", true}});
  const std::optional<LazadaBean> bean = Fetch();
  // The token arrives with a successful answer, so without a coupon the search for it in the log
  // would prove nothing.
  ASSERT_TRUE(bean && bean->show);
  const std::string sign = *backend->RequestsTo(lotterytest::kAffiliatePath).at(0).Param("sign");
  bool sawRequest = false;
  for (const platform::LogRecord& record : logs.Records()) {
    for (const std::string& secret :
         {std::string(lotterytest::kSecret), std::string(lotterytest::kAdId),
          std::string(lotterytest::kToken), std::string(lotterytest::kAppKey), sign})
      EXPECT_EQ(record.message.find(secret), std::string::npos) << record.message;
    // Makes sure the request was logged at all; the checks above would also pass on an empty log.
    sawRequest = sawRequest || record.message.find("AffiliateAdClient: GET") != std::string::npos;
  }
  EXPECT_TRUE(sawRequest);
  // The expected text is built with the client's own Masked, so this shows that the masked form is
  // logged without fixing what it looks like.
  EXPECT_TRUE(logs.Contains(AffiliateAdClient::Masked(lotterytest::kAdId)));
  EXPECT_TRUE(logs.Contains(AffiliateAdClient::Masked(lotterytest::kToken)));
}

}  // namespace
