/*
 * Tests the requests for past withdrawals, from the call through the backend's reply to the finish
 * or fail callback. A test puts record lines on the backend for the current device, calls
 * QnWithdrawUtils or the core hook, and pumps frames until a callback has written to the trace.
 * The callbacks also note the overlay's state, so one entry shows both which of them ran and
 * whether the overlay was hidden by then. What was sent is read back from the backend's request
 * list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "reward/cashout/cashout_fixture.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/core/ports.h"

namespace {

using reward::QnInvitationAdWithdrawRecord;
using reward::QnWithdrawType;
using reward::cashout::QnWithdrawUtils;

class WithdrawRecordsTest : public cashouttest::CashoutTest {
 protected:
  // Replaces the whole entry of the device that deviceId names at this moment. Lines differ in
  // creation text and reward type; the fixed amount of 1.25 keeps totals easy to predict.
  void Seed(const std::vector<std::pair<std::string, int>>& lines) {
    nlohmann::json records = nlohmann::json::array();
    for (const auto& [ctime, type] : lines)
      records.push_back({{"amount", "1.25"}, {"ctime", ctime}, {"rewardType", type}, {"transferStatus", 2}});
    Backend().WithState([&](standin::State& s) {
      s["withdraw"]["users"][deviceId] = {{"records", records}};
    });
  }
  QnWithdrawUtils::RecordFinish OnRecord() {
    return [this](const QnInvitationAdWithdrawRecord& r) {
      record = r;
      trace.push_back("finish overlay " + Overlay());
    };
  }
  QnWithdrawUtils::RecordFail OnFail() {
    return [this] { trace.push_back("fail overlay " + Overlay()); };
  }
  bool Wait() {
    // Ends as soon as the trace holds anything, so a test that loops must clear it first or the
    // wait stops at once on the old entry.
    return PumpUntil([this] { return !trace.empty(); });
  }
  std::vector<std::string> Ctimes() const {
    std::vector<std::string> out;
    for (const auto& line : record->beanList) out.push_back(line.ctime);
    return out;
  }
  // Reads the latest request, so a loop can check its current round without counting the earlier
  // ones.
  std::string SentSource() {
    const auto requests = Backend().RequestsTo("/payment/withdraw/records");
    if (requests.empty()) return "<none>";
    return requests.back().Json().value()["data"]["source"].get<std::string>();
  }

  std::optional<QnInvitationAdWithdrawRecord> record;
  std::vector<std::string> trace;
};

TEST_F(WithdrawRecordsTest, SeveralSourcesAreJoinedAndOrderedByCreationTextNewestFirst) {
  Seed({{"B1", 1}, {"a1", 4}, {"A2", 1}, {"zz", 3}});
  // daily_task matches reward type 1 and bonus_pool type 4, so "zz" of type 3 is left out and
  // three lines of 1.25 add up to 3.75.
  QnWithdrawUtils::GetWithdrawRecords({QnWithdrawType::daily_task, QnWithdrawType::bonus_pool}, OnRecord(),
                                      OnFail(), true);
  EXPECT_EQ(Overlay(), "on");
  ASSERT_TRUE(Wait());
  EXPECT_EQ(trace, (std::vector<std::string>{"finish overlay off"}));
  EXPECT_EQ(SentSource(), "daily_task,bonus_pool");
  // Ordinal: lower-case letters sort above upper-case ones.
  EXPECT_EQ(Ctimes(), (std::vector<std::string>{"a1", "B1", "A2"}));
  EXPECT_EQ(record->amountTotal, "3.75");
  EXPECT_EQ(record->currency, "USD");
}

TEST_F(WithdrawRecordsTest, OneSourceKeepsTheServersOrder) {
  // These texts stand in neither rising nor falling order, so a sort in either direction would
  // change the list.
  Seed({{"A1", 4}, {"C3", 4}, {"B2", 4}});
  struct Case {
    const char* label;
    bool several;
  };
  for (const Case& c : {Case{"GetWithdrawRecord", false}, Case{"GetWithdrawRecords with one type", true}}) {
    SCOPED_TRACE(c.label);
    trace.clear();
    record.reset();
    if (c.several)
      QnWithdrawUtils::GetWithdrawRecords({QnWithdrawType::bonus_pool}, OnRecord(), OnFail(), true);
    else
      QnWithdrawUtils::GetWithdrawRecord(QnWithdrawType::bonus_pool, OnRecord(), OnFail());
    ASSERT_TRUE(Wait());
    EXPECT_EQ(SentSource(), "bonus_pool");
    EXPECT_EQ(Ctimes(), (std::vector<std::string>{"A1", "C3", "B2"}));
  }
}

TEST_F(WithdrawRecordsTest, OverlayWhenAskedAndAReplyWithoutLinesIsAnEmptyList) {
  // A hidden overlay stays hidden, and the reply still hides it once.
  Backend().SetFault("/payment/withdraw/records", standin::FaultStep{.drop = {"data.beanList"}});
  std::vector<std::string> overlay;
  QnWithdrawUtils::GetWithdrawRecords({QnWithdrawType::daily_task, QnWithdrawType::coin_wall}, OnRecord(),
                                      OnFail(), false);
  overlay.push_back(Overlay());
  ASSERT_TRUE(Wait());
  overlay.push_back(Overlay());
  EXPECT_EQ(overlay, (std::vector<std::string>{"off", "off"}));
  EXPECT_EQ(trace, (std::vector<std::string>{"finish overlay off"}));
  EXPECT_TRUE(record->beanList.empty());
}

TEST_F(WithdrawRecordsTest, RefusalsAndLostRepliesReachFailWithTheOverlayHidden) {
  struct Case {
    const char* label;
    standin::FaultStep fault;
  };
  const std::vector<Case> cases{
      {"server code", standin::FaultStep{.body = R"({"code":7,"msg":"no"})"}},
      {"status 500", standin::FaultStep{.status = 500, .body = "down"}},
      {"malformed", standin::FaultStep{.malformed = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    trace.clear();
    Backend().SetFault("/payment/withdraw/records", c.fault);
    QnWithdrawUtils::GetWithdrawRecord(QnWithdrawType::daily_task, OnRecord(), OnFail());
    ASSERT_TRUE(Wait());
    EXPECT_EQ(trace, (std::vector<std::string>{"fail overlay off"}));
  }
}

TEST_F(WithdrawRecordsTest, TheCoreHookAsksForOneSource) {
  Seed({{"A1", 2}, {"B1", 1}});
  // The hook is given no fail callback, so a failed request would add nothing to the trace.
  reward::ports::GetWithdrawRecord(QnWithdrawType::new_user_envelope, OnRecord());
  ASSERT_TRUE(Wait());
  EXPECT_EQ(SentSource(), "new_user_envelope");
  EXPECT_EQ(Ctimes(), (std::vector<std::string>{"A1"}));
}

TEST_F(WithdrawRecordsTest, EachDeviceStartsFromTheSeed) {
  // Set before the request and without seeding: a device id that is new to the backend gets its
  // initial data, which holds one record of this source.
  deviceId = "fresh-device";
  QnWithdrawUtils::GetWithdrawRecord(QnWithdrawType::new_user_envelope, OnRecord(), OnFail());
  ASSERT_TRUE(Wait());
  ASSERT_EQ(record->beanList.size(), 1u);
  EXPECT_EQ(record->beanList[0].transferStatus, 2);
  EXPECT_EQ(record->beanList[0].withdrawType, "PayPal");
}

}  // namespace
