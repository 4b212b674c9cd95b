/*
 * Drives withdrawals, account binding, account lists and the withdraw list against the fake
 * backend, and checks the callbacks together with overlay, toasts, reports and log lines. A
 * withdrawal passes through a wait of one second, a request in flight, and an answer that calls
 * finish. Replies are steered by setting a fault on a path before the call starts. Many callbacks
 * write to a shared trace, and tests pump frames until it has enough entries, so loops clear the
 * trace and hide the toast between rounds.
 */
#include "reward/cashout/qn_withdraw_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http.h"
#include "reward/cashout/cashout_fixture.h"
#include "reward/cashout/withdraw_model.h"
#include "reward/core/ports.h"

namespace {

using reward::QnWithdrawType;
using reward::cashout::QnAccountInfo;
using reward::cashout::QnWithdrawInfo;
using reward::cashout::QnWithdrawUserInfo;
using reward::cashout::QnWithdrawUtils;

constexpr const char* kApply = "/main/withdraw/apply";
constexpr const char* kBind = "/payment/account/bind";
constexpr const char* kAccounts = "/payment/account/info";

class WithdrawServiceTest : public cashouttest::CashoutTest {
 protected:
  // Returns a new object on each call. That matters where one test sends the same object again and
  // another request beside it.
  std::shared_ptr<QnWithdrawInfo> Request(double amount = 1.5, std::int32_t id = 7) {
    auto info = std::make_shared<QnWithdrawInfo>();
    info->amount = amount;
    info->type = QnWithdrawType::daily_task;
    info->id = id;
    info->withdrawType = "PayPal";
    return info;
  }
  // The tag tells the callbacks of overlapping requests apart; an entry reads like "first true
  // overlay off".
  QnWithdrawUtils::Finish OnFinish(std::string tag = "finish") {
    return
        [this, tag](bool ok) { trace.push_back(tag + (ok ? " true" : " false") + " overlay " + Overlay()); };
  }
  // Shows the overlay as every caller does, then starts the withdrawal.
  void Withdraw(const std::shared_ptr<QnWithdrawInfo>& info, QnWithdrawUtils::Finish finish) {
    reward::QnSDKCommon::ShowLoading();
    QnWithdrawUtils::Withdraw(info, std::move(finish));
  }
  // Also accepts more entries than asked for, so a test that must rule out a second callback
  // compares the whole trace afterwards.
  bool WaitFor(std::size_t entries) {
    return PumpUntil([&] { return trace.size() >= entries; });
  }
};

TEST_F(WithdrawServiceTest, TheBodyLeavesAfterOneSecondWithTheValuesHeldThen) {
  auto info = Request(1.5);
  Withdraw(info, OnFinish());
  PumpFrames(30);  // half a second
  // The service holds the same object and builds the body when the wait ends, so changes made
  // during the wait are sent.
  info->amount = 2.25;
  info->withdrawType = "PIX";
  // Together 30 + 24 = 54 frames, which is 0.9 s at 60 frames a second and just short of the send.
  PumpFrames(24);
  EXPECT_TRUE(Backend().RequestsTo(kApply).empty()) << "sent before its second";
  ASSERT_TRUE(WaitFor(1));
  const auto sent = Backend().RequestsTo(kApply);
  ASSERT_EQ(sent.size(), 1u);
  // Compared as text, so the order of the fields and the form of the number count as well.
  EXPECT_EQ(sent[0].body, R"({"amount":2.25,"type":"daily_task","id":7,"withdrawType":"PIX"})");
}

TEST_F(WithdrawServiceTest, SuccessFinishesBeforeTheToastAndTheReport) {
  // Toast and report count are read inside the callback, because that moment shows the order:
  // neither is there yet when finish runs.
  Withdraw(Request(1234.5), [this](bool ok) {
    trace.push_back(std::string("finish ") + (ok ? "true" : "false") + " toast '" + ToastText() +
                    "' reports " + std::to_string(device->sent.size()));
  });
  ASSERT_TRUE(WaitFor(1));
  // Gives the toast and the report, which follow the callback, time to appear.
  PumpFrames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"finish true toast '' reports 0"}));
  EXPECT_EQ(Overlay(), "off");
  EXPECT_EQ(ToastText(), Text("toast_withdraw_success"));
  ASSERT_EQ(device->sent.size(), 1u);
  EXPECT_EQ(device->sent[0].event, "withdraw_success");
  // The amount as the player reads it, not the number sent.
  EXPECT_EQ(device->sent[0].values,
            (bridge::TextMap{
                {"amount", "1.23K"}, {"id", "7"}, {"type", "daily_task"}, {"withdrawType", "PayPal"}}));
  // The stand-in keeps the withdrawal as a record line.
  Backend().WithState([&](standin::State& s) {
    const auto& lines = s["withdraw"]["users"][deviceId]["records"];
    ASSERT_FALSE(lines.empty());
    // The record keeps the full amount with two decimals, while the report above carries the
    // shortened "1.23K".
    EXPECT_EQ(lines.back()["amount"], "1234.50");
    EXPECT_EQ(lines.back()["withdrawType"], "PayPal");
    EXPECT_EQ(lines.back()["transferStatus"], 0);
    EXPECT_EQ(lines.back()["rewardType"], 1);
  });
}

TEST_F(WithdrawServiceTest, RefusalsShowTheToastOfTheirCodeThenFinishFalse) {
  struct Case {
    int code;
    const char* toast;
  };
  // Codes 103, 105 and 106 share the limit toast, 104 has the one for the total, and 102 gets the
  // general failure.
  for (const Case& c : {Case{106, "toast_withdraw_limit"}, Case{105, "toast_withdraw_limit"},
                        Case{104, "toast_withdraw_total_limit"}, Case{103, "toast_withdraw_limit"},
                        Case{102, "toast_withdraw_failed"}}) {
    SCOPED_TRACE(c.code);
    trace.clear();
    Backend().SetFault(
        kApply, standin::FaultStep{.times = 1,
                                   .body = R"({"code":)" + std::to_string(c.code) + R"(,"msg":"refused"})"});
    Withdraw(Request(), [this](bool ok) {
      // Unlike on success, the toast is already up when finish runs, so the callback can read its
      // text.
      trace.push_back(std::string("finish ") + (ok ? "true" : "false") + " toast '" + ToastText() + "'");
    });
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(trace, (std::vector<std::string>{"finish false toast '" + Text(c.toast) + "'"}));
    EXPECT_EQ(Overlay(), "off");
    EXPECT_TRUE(device->sent.empty());
    // Codes 106 and 105 follow each other with the same text, so a toast left standing would hide
    // that the second round showed none.
    HideToast();
  }
}

// A failed reply can still end as paid: a body holding the marker finishes true without a toast. A
// different body or a time-out finishes false with the network toast.
TEST_F(WithdrawServiceTest, LostRepliesCountAsPaidOnlyWithTheMarker) {
  struct Case {
    const char* label;
    standin::FaultStep fault;
    const char* expected;
    const char* toast;
  };
  const std::string marked = "gateway: " + std::string(QnWithdrawUtils::kWithdrawMarker);
  Http().Settings().timeoutScale = 0.01;  // 20 s become 0.2 s
  // The delay of 1500 ms is well past the scaled limit of 200 ms, so the last round ends by
  // time-out and not by an answer.
  const std::vector<Case> cases{
      {"marker", standin::FaultStep{.times = 1, .status = 502, .body = marked}, "finish true", ""},
      {"other body", standin::FaultStep{.times = 1, .status = 502, .body = "bad gateway"}, "finish false",
       "toast_network_error"},
      {"time-out", standin::FaultStep{.times = 1, .delay = std::chrono::milliseconds(1500)}, "finish false",
       "toast_network_error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    trace.clear();
    HideToast();
    Backend().SetFault(kApply, c.fault);
    Withdraw(Request(), OnFinish());
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(trace, (std::vector<std::string>{std::string(c.expected) + " overlay off"}));
    EXPECT_EQ(ToastText(), std::string(c.toast).empty() ? "" : Text(c.toast));
    // Even the marked reply, though it finishes true, sends no withdraw_success report.
    EXPECT_TRUE(device->sent.empty());
  }
}

TEST_F(WithdrawServiceTest, OneRequestWaitingOrInFlightIsNotSentAgain) {
  auto info = Request();
  // Holds the first request open until ReleaseAll. With times at 1 the fault is used up by it, so
  // the distinct request sent later is answered normally.
  Backend().SetFault(kApply, standin::FaultStep{.times = 1, .hang = true});
  Withdraw(info, OnFinish("first"));
  // These 20 frames fall inside the one-second wait, so the repeat below meets a request not yet
  // sent. With the next 45 they make 65, past the 60 frames of that second, and the request is
  // then in flight.
  PumpFrames(20);
  Withdraw(info, OnFinish("waiting"));
  PumpFrames(45);
  ASSERT_TRUE(Backend().WaitForHanging(1, std::chrono::seconds(5)));
  Withdraw(info, OnFinish("in flight"));
  // A distinct request goes out beside it.
  Withdraw(Request(3), OnFinish("other"));
  // Covers the distinct request's own second of waiting before the held one is released.
  PumpFrames(70);
  Backend().ReleaseAll();
  ASSERT_TRUE(WaitFor(2));
  // The two ignored repeats must not call back at all; these frames give a late callback the
  // chance to show up.
  PumpFrames(5);
  EXPECT_EQ(Backend().RequestsTo(kApply).size(), 2u);
  // The two replies may arrive in either order, so the entries are sorted before the comparison.
  std::sort(trace.begin(), trace.end());
  EXPECT_EQ(trace, (std::vector<std::string>{"first true overlay off", "other true overlay off"}));
  EXPECT_EQ(logs.Count(platform::LogType::Warning, "already under way"), 2u);
  // Once answered, the same request may be sent again.
  trace.clear();
  Withdraw(info, OnFinish("again"));
  ASSERT_TRUE(WaitFor(1));
  EXPECT_EQ(trace, (std::vector<std::string>{"again true overlay off"}));
}

TEST_F(WithdrawServiceTest, BindingAnswersByCode) {
  QnAccountInfo account;
  account.withdrawType = "brl_pix";
  account.exts = QnWithdrawUserInfo{"Ana Souza", "ana@example.com"};
  struct Case {
    const char* label;
    std::optional<standin::FaultStep> fault;
    std::vector<std::string> expected;
    std::string overlay;
    std::string toast;
  };
  // Two outcomes run neither callback: "other code" passes silently and "lost" shows the network
  // toast. On success the overlay stays on, which leaves hiding it to the caller.
  const std::vector<Case> cases{
      {"bound", std::nullopt, {"finish brl_pix"}, "on", ""},
      {"limit",
       standin::FaultStep{.times = 1, .body = R"({"code":101,"msg":"limit"})"},
       {"bindLimit"},
       "off",
       "toast_bind_limit"},
      {"other code", standin::FaultStep{.times = 1, .body = R"({"code":5,"msg":"no"})"}, {}, "off", ""},
      {"lost",
       standin::FaultStep{.times = 1, .status = 500, .body = "down"},
       {},
       "off",
       "toast_network_error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    trace.clear();
    HideToast();
    if (c.fault) Backend().SetFault(kBind, *c.fault);
    reward::QnSDKCommon::ShowLoading();
    // Requests pile up over the rounds, so the wait below looks for one more than there were.
    const std::size_t before = Backend().RequestsTo(kBind).size();
    QnWithdrawUtils::BindAccount(
        account, [this](const std::string& method) { trace.push_back("finish " + method); },
        [this] { trace.push_back("bindLimit"); });
    // Two rounds call nothing back, so the trace can't be waited on. An idle client alone would
    // not do either, since it could be seen before the request has gone out.
    ASSERT_TRUE(
        PumpUntil([&] { return Backend().RequestsTo(kBind).size() > before && Http().InFlight() == 0; }));
    PumpFrames(3);
    EXPECT_EQ(trace, c.expected);
    EXPECT_EQ(Overlay(), c.overlay);
    EXPECT_EQ(ToastText(), c.toast.empty() ? "" : Text(c.toast));
    // Takes down the overlay that a successful binding leaves on, before the next round shows its
    // own.
    reward::QnSDKCommon::HideLoading();
  }
  const auto sent = Backend().RequestsTo(kBind);
  EXPECT_EQ(
      sent[0].body,
      R"({"exts":{"payeeAccount":"ana@example.com","payeeName":"Ana Souza"},"withdrawType":"brl_pix"})");
  // A binding replaces the account of its kind.
  std::vector<QnAccountInfo> accounts;
  QnWithdrawUtils::GetAccountInfo([&](const std::vector<QnAccountInfo>& got) { accounts = got; });
  ASSERT_TRUE(PumpUntil([&] { return !accounts.empty(); }));
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].AccountText(), "ana@example.com");
}

TEST_F(WithdrawServiceTest, AccountRequestsNeverLogPayeesEvenWhenVerbose) {
  verbose = true;
  QnAccountInfo account;
  account.withdrawType = "DANA";
  account.exts = QnWithdrawUserInfo{"Budi Santoso", "6281234567890"};
  reward::QnSDKCommon::ShowLoading();
  bool bound = false;
  QnWithdrawUtils::BindAccount(account, [&](const std::string&) { bound = true; });
  ASSERT_TRUE(PumpUntil([&] { return bound; }));
  bool listed = false;
  QnWithdrawUtils::GetAccountInfo([&](const std::vector<QnAccountInfo>&) { listed = true; });
  ASSERT_TRUE(PumpUntil([&] { return listed; }));
  // A refusal's reply is not logged either.
  Backend().SetFault(kAccounts, standin::FaultStep{.times = 1, .status = 500, .body = "Budi Santoso"});
  // With an empty callback there is nothing to set a flag, so the end is seen from the request
  // count and the idle client.
  QnWithdrawUtils::GetAccountInfo({});
  ASSERT_TRUE(
      PumpUntil([&] { return Backend().RequestsTo(kAccounts).size() == 2 && Http().InFlight() == 0; }));
  PumpFrames(2);
  std::size_t requestLines = 0;
  // Looking for the first name alone also catches a message that holds just a part of the payee's
  // data.
  for (const platform::LogRecord& line : logs.Records()) {
    EXPECT_EQ(line.message.find("Budi"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("6281234567890"), std::string::npos) << line.message;
    if (line.message.rfind("POST ", 0) == 0) ++requestLines;
  }
  // One binding and two account lists make three. The count shows that the requests were logged,
  // so the search above did not pass merely for lack of lines.
  EXPECT_EQ(requestLines, 3u);
  // Other requests still show their bodies when verbose.
  Withdraw(Request(), OnFinish());
  ASSERT_TRUE(WaitFor(1));
  EXPECT_GE(logs.Count(platform::LogType::Log, "\"withdrawType\":\"PayPal\""), 1u);
}

// A failed POST hands on the reply's body, which may hold anything the server put there.
TEST_F(WithdrawServiceTest, AFailedReplysTextIsLoggedByItsSizeUnlessVerbose) {
  // The text has 13 characters, so without verbose logs the service's line must hold "(13 bytes)"
  // in its place.
  const std::string body = "trace at db-7";
  const std::string size = "(" + std::to_string(body.size()) + " bytes)";
  struct Case {
    const char* label;
    const char* path;
    std::function<void()> start;
  };
  const std::vector<Case> cases{
      {"records", "/payment/withdraw/records",
       [this] {
         QnWithdrawUtils::GetWithdrawRecord(QnWithdrawType::daily_task, {},
                                            [this] { trace.push_back("done"); });
       }},
      {"withdrawal", kApply, [this] { Withdraw(Request(), [this](bool) { trace.push_back("done"); }); }},
  };
  for (const bool verboseLogs : {false, true}) {
    verbose = verboseLogs;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) + (verboseLogs ? ", verbose" : ""));
      trace.clear();
      logs.Clear();
      HideToast();
      Backend().SetFault(c.path, standin::FaultStep{.times = 1, .status = 500, .body = body});
      c.start();
      ASSERT_TRUE(WaitFor(1));
      std::size_t serviceLines = 0;
      for (const platform::LogRecord& line : logs.Records()) {
        // Searching backwards from position 0 can match just at the start, so this branch takes
        // the lines without the service's prefix. They must not hold the body either unless logs
        // are verbose.
        if (line.message.rfind(QnWithdrawUtils::kLogPrefix, 0) != 0) {
          if (!verboseLogs) {
            EXPECT_EQ(line.message.find(body), std::string::npos) << line.message;
          }
          continue;
        }
        ++serviceLines;
        const std::string expected = verboseLogs ? body : size;
        EXPECT_NE(line.message.find(expected), std::string::npos) << line.message;
        if (!verboseLogs) {
          EXPECT_EQ(line.message.find(body), std::string::npos) << line.message;
        }
      }
      // Without this count the loop above would also pass if the service had logged nothing.
      EXPECT_EQ(serviceLines, 1u);
    }
  }
}

TEST_F(WithdrawServiceTest, WithdrawListIsKeptAndFailuresGiveTheMessage) {
  std::vector<reward::cashout::OvData_WithdrawInfo> list;
  QnWithdrawUtils::GetWithDrawList([&](const auto& got) { list = got; }, {});
  EXPECT_EQ(Overlay(), "on");
  ASSERT_TRUE(PumpUntil([&] { return !list.empty(); }));
  EXPECT_EQ(Overlay(), "off");
  EXPECT_EQ(list[0].businessCode, "invitation");
  // The service keeps the list in a static member, so it can still be read after the callback is
  // done.
  EXPECT_EQ(QnWithdrawUtils::withdrawList.size(), list.size());

  Backend().SetFault("/main/withdraw/list",
                     standin::FaultStep{.times = 1, .body = R"({"code":9,"msg":"closed"})"});
  std::optional<std::string> failed;
  QnWithdrawUtils::GetWithDrawList({}, [&](const std::string& msg) { failed = msg; });
  ASSERT_TRUE(PumpUntil([&] { return failed.has_value(); }));
  EXPECT_EQ(*failed, "closed");
  // A refusal leaves the list from the earlier success in place.
  EXPECT_EQ(QnWithdrawUtils::withdrawList.size(), list.size());
}

TEST_F(WithdrawServiceTest, TheDevicePageRefreshesBalancesBeforeCallingBack) {
  std::vector<std::string> order;
  // Device and callback write to the same list, so its order shows which of them came first.
  device->trace = &order;
  reward::cashout::WithdrawModel::OpenWithdraw(
      "COIN", [&](const std::string& answer) { order.push_back("callback " + answer); });
  ASSERT_EQ(device->withdrawAnswers.size(), 1u);
  // The page stays open until its answer is given here by hand; the refresh and the callback both
  // follow from this call.
  device->withdrawAnswers[0]("closed");
  EXPECT_EQ(order, (std::vector<std::string>{"balance COIN", "callback closed"}));
  // The game's facade reaches the same page through the core's hook.
  order.clear();
  reward::ports::WithdrawModelOpenWithdraw(
      "GOLD", [&](const std::string& answer) { order.push_back("callback " + answer); });
  ASSERT_EQ(device->withdrawAnswers.size(), 2u);
  device->withdrawAnswers[1]("success");
  // The refresh reads COIN here too, although this page was opened with "GOLD".
  EXPECT_EQ(order, (std::vector<std::string>{"balance COIN", "callback success"}));
}

}  // namespace
