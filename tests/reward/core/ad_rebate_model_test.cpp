#include "reward/core/ad_rebate_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/settings.h"
#include "reward/core/config_support.h"
#include "reward/core/frame_const.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"
#include "reward/core/user_score_info.h"
#include "standin/reward_endpoints.h"

namespace {

using reward::AdRebateInfo;
using reward::AdRebateModel;

// Keeps the values of rebate events only, so that reports of other kinds cannot disturb the size
// checks; the callback is left unanswered.
class ReportDevice : public configtest::OfferWallDevice {
 public:
  void ReportEvent(const std::string& eventName, const bridge::TextMap& values, bridge::TextAction) override {
    if (eventName == reward::SDKReportEvent::adRebate) reports.push_back(values);
  }
  std::vector<bridge::TextMap> reports;
};

class AdRebateTest : public configtest::ConfigTest {
 protected:
  // The base set-up comes first because the steps after it use its backend and data directory.
  void SetUp() override {
    configtest::ConfigTest::SetUp();
    standin::InstallRewardEndpoints(Backend());
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(DataDir() / "settings.db"));
    bridge::PlatformUtil::SetInstance(reporter);
    // The login's header, not yet stamped; the model signs it.
    reward::FrameConst::AdHeader = R"({"deviceId":"dev-1","packageName":"com.bubble"})";
    // The port reads the header at the time of each call, so a header changed later is seen
    // without setting the port again.
    frame::ports::AdHeader.Set([] { return reward::FrameConst::AdHeader; });
    balance = reward::UserScoreInfo::balanceChanged.Connect(
        [this](double coins, double bonus) { balances.emplace_back(coins, bonus); });
  }
  void TearDown() override {
    // The handler writes to this fixture through its captured pointer, so it is cut off before the
    // rest is taken down.
    balance.Disconnect();
    configtest::ConfigTest::TearDown();
    platform::Settings::SetCurrent(nullptr);
  }
  std::string Path() const { return "/main" + std::string(AdRebateModel::kRebatePath); }

  // Sends one request and waits for its finish; fails the test on a second finish.
  std::optional<AdRebateInfo> Request(bool get = false) {
    // The finish shares ownership of the list, because it may still run after a timeout has made
    // this method return.
    auto got = std::make_shared<std::vector<AdRebateInfo>>();
    auto finish = [got](const AdRebateInfo& info) { got->push_back(info); };
    if (get) {
      AdRebateModel::ReqFinished(finish);
    } else {
      AdRebateModel::ReqFinished("slot", finish);
    }
    if (!PumpUntil([&] { return !got->empty(); })) return std::nullopt;
    // A few more frames give a wrong second finish the chance to arrive before the count is
    // checked.
    PumpFrames(3);
    EXPECT_EQ(got->size(), 1u);
    return got->front();
  }
  // Gives an empty text when nothing was reported; a report lacking the key makes at() throw and
  // so fails the test.
  std::string LastResult() const {
    return reporter->reports.empty()
               ? ""
               : reporter->reports.back().at(std::string(reward::SDKReport::kResultKey));
  }
  std::string LastCount() const {
    return reporter->reports.empty() ? ""
                                     : reporter->reports.back().at(std::string(reward::SDKReport::kCountKey));
  }

  std::shared_ptr<ReportDevice> reporter = std::make_shared<ReportDevice>();
  std::vector<std::pair<double, double>> balances;
  platform::ScopedConnection balance;
};

TEST_F(AdRebateTest, ACreditIsSignedAcceptedReportedAndShown) {
  const auto first = Request();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->addCoin, 100);
  EXPECT_EQ(first->coins, 100);
  EXPECT_EQ(first->addBonus, 0);
  EXPECT_EQ(first->bonus, 0);
  ASSERT_EQ(reporter->reports.size(), 1u);
  EXPECT_EQ(LastCount(), "1");
  // One pair only: the credit of 100 coins and 0 bonus is announced a single time.
  EXPECT_EQ(balances, (std::vector<std::pair<double, double>>{{100, 0}}));

  // The sent header carries the stamp and a signature the server checked itself.
  const auto requests = Backend().RequestsTo(Path());
  ASSERT_EQ(requests.size(), 1u);
  const auto header = nlohmann::json::parse(*requests[0].HeaderValue(frame::NetUtils::kAdHeaderName));
  EXPECT_TRUE(header.contains("timestamp"));
  EXPECT_EQ(header["sign"].get<std::string>().size(), 32u);
  EXPECT_EQ(nlohmann::json::parse(requests[0].body)["data"]["gameCode"], "slot");

  // The GET form reads the same reply; the server's balance and the count move on.
  const auto second = Request(true);
  ASSERT_TRUE(second);
  // The server adds another 100 to the 100 it already holds, so the balance reads 200 while the
  // POST and the GET share one account.
  EXPECT_EQ(second->coins, 200);
  EXPECT_EQ(Backend().RequestsTo(Path()).back().method, "GET");
  EXPECT_EQ(LastCount(), "2");
}

TEST_F(AdRebateTest, BonusTextsAreReadAsNumbersAndShown) {
  // Only the added bonus is changed in the server's state; the total of 7.5 follows from the
  // credit itself.
  Backend().WithState([](standin::State& s) { s["rebate"]["addBonus"] = 7.5; });
  const auto info = Request();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->addBonus, 7.5);
  EXPECT_EQ(info->bonus, 7.5);
  EXPECT_EQ(balances, (std::vector<std::pair<double, double>>{{100, 7.5}}));
}

TEST_F(AdRebateTest, EveryFailureFinishesWithZerosAndOnlyServerFailuresAreReported) {
  // A row either scripts a reply or changes the conditions through prepare, and names the expected
  // report.
  struct Case {
    const char* label;
    std::optional<standin::Reply> reply;  // none: the stand-in's own handler
    std::function<void()> prepare;
    const char* report;  // "" when no report is expected
    bool shown;
  };
  const Case cases[] = {
      {"bad signature", std::nullopt,
       [this] { Backend().WithState([](standin::State& s) { s["rebate"]["signSecret"] = "x"; }); }, "fail",
       false},
      {"status 1", standin::Reply::Error(1, "no"), {}, "fail", false},
      {"not JSON", standin::Reply::Text(200, "<html>"), {}, "fail", false},
      {"no integer status",
       standin::Reply::Json(200, {{"code", "0"}, {"data", {{"addCoin", 5}}}}),
       {},
       "fail",
       false},
      {"no data", standin::Reply::Json(200, {{"code", 0}}), {}, "fail", false},
      {"HTTP 500", standin::Reply::Text(500, "down"), {}, "", false},
      {"no login", std::nullopt, [this] { loggedIn = false; }, "", false},
      {"nothing credited", standin::Reply::Ok({{"addCoin", 0}, {"coins", 40}}), {}, "success", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The "no login" row switches this off, so each round turns it on again.
    loggedIn = true;
    reporter->reports.clear();
    balances.clear();
    // Undoes the change of the "bad signature" row; it must come before prepare, which may set the
    // field again.
    Backend().WithState([](standin::State& s) { s["rebate"]["signSecret"] = ""; });
    if (c.reply) {
      Script("POST", Path(), {*c.reply});
    } else {
      standin::InstallRewardEndpoints(Backend());
    }
    if (c.prepare) c.prepare();
    // The count runs on across rows, so only the difference is compared: one more after a success,
    // unchanged after a reported failure.
    const std::int32_t countBefore = reward::SDKReport::AdRebateAddCount();
    const auto info = Request();
    ASSERT_TRUE(info);
    // This row's reply carries a balance of 40 with a credit of 0, a valid answer, so its coins
    // need not be zero.
    if (std::string(c.label) != "nothing credited") {
      EXPECT_EQ(info->coins, 0);
    }
    EXPECT_EQ(info->addCoin, 0);
    EXPECT_EQ(info->bonus, 0);
    if (std::string(c.report).empty()) {
      EXPECT_TRUE(reporter->reports.empty());
    } else {
      ASSERT_EQ(reporter->reports.size(), 1u);
      EXPECT_EQ(LastResult(), std::string(std::string(c.report) == "success" ? bridge::kSuccessStatus
                                                                             : bridge::kFailureStatus));
      EXPECT_EQ(reward::SDKReport::AdRebateAddCount(), countBefore + (std::string(c.report) == "success"));
    }
    // No row expects a shown balance, not even the successful one: a credit of 0 does not reach
    // the listeners.
    EXPECT_EQ(balances.empty(), !c.shown);
  }
}

TEST_F(AdRebateTest, TwoRequestsInFlightEachGetTheirOwnRecord) {
  // The first answer is held back, so the second request is credited first.
  Backend().SetFault(Path(), standin::FaultStep{.times = 1, .delay = std::chrono::milliseconds(300)});
  std::vector<std::pair<int, double>> finishes;
  AdRebateModel::ReqFinished("a", [&](const AdRebateInfo& i) { finishes.emplace_back(1, i.coins); });
  // The second request is sent only after the server has seen the first; otherwise "b" could be
  // the one to meet the delay.
  ASSERT_TRUE(PumpUntil([&] { return Backend().RequestsTo(Path()).size() == 1; }));
  AdRebateModel::ReqFinished("b", [&](const AdRebateInfo& i) { finishes.emplace_back(2, i.coins); });
  ASSERT_TRUE(PumpUntil([&] { return finishes.size() == 2; }));
  PumpFrames(3);
  // Finish order and balances show who was credited when: "b" takes the balance to 100, then "a"
  // to 200, each in its own record.
  EXPECT_EQ(finishes, (std::vector<std::pair<int, double>>{{2, 100}, {1, 200}}));
}

}  // namespace
