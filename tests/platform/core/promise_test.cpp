/*
 * Checks how promises settle, chain, combine and release what they hold, without an engine or a
 * frame loop. Handlers run inside Resolve or Reject, or inside Then when the value is already
 * there, so the tests can compare results right after the call. The fixture captures the log,
 * because late settling and unhandled rejections show up as log entries and not as exceptions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/promise.h"

using namespace platform;

namespace {

class PromiseTest : public ::testing::Test {
 protected:
  // The warnings and errors provoked here are expected, so they stay off stderr during a test;
  // logs still collects them for counting.
  PromiseTest() { Log::SetEchoToStderr(false); }
  ~PromiseTest() override { Log::SetEchoToStderr(true); }
  LogCapture logs;
};

TEST_F(PromiseTest, SettlesOnceAndRunsHandlersInOrder) {
  Promise<int> p;
  std::vector<std::string> seen;
  p.Then([&](int v) { seen.push_back("a" + std::to_string(v)); });
  p.Then([&](int v) { seen.push_back("b" + std::to_string(v)); });
  EXPECT_TRUE(seen.empty());
  p.Resolve(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1"}));
  p.Resolve(2);
  p.Reject("late");
  // Two late calls, one warning apiece, and the first value stands.
  EXPECT_EQ(logs.Count(LogType::Warning, "already settled"), 2u);
  EXPECT_EQ(p.Value(), 1);
  p.Then([&](int v) { seen.push_back("c" + std::to_string(v)); });  // already settled: at once
  EXPECT_EQ(seen.back(), "c1");
}

TEST_F(PromiseTest, ChainsFollowReturnedPromisesAndThrowsReject) {
  Promise<int> first;
  Promise<std::string> inner;
  std::string result;
  std::string error;
  first.Then([&](int v) { return v * 2; })
      .Then([&](int v) {
        result = std::to_string(v);
        // Returning a pending promise holds up the rest of the chain: 21 doubles to 42, and the
        // next handler waits until inner settles with "x".
        return inner;
      })
      .Then([&](const std::string& s) { result += "+" + s; })
      .Then([]() { throw std::runtime_error("broken"); })
      .Catch([&](std::exception_ptr e) {
        try {
          std::rethrow_exception(e);
        } catch (const std::exception& ex) {
          error = ex.what();
        }
      });
  first.Resolve(21);
  EXPECT_EQ(result, "42");
  inner.Resolve("x");
  EXPECT_EQ(result, "42+x");
  EXPECT_EQ(error, "broken");
}

TEST_F(PromiseTest, FinallyRunsEitherWayAndPassesTheOutcomeOn) {
  int finals = 0;
  Promise<int> ok;
  Promise<int> out = ok.Finally([&] { ++finals; });
  ok.Resolve(3);
  EXPECT_EQ(out.Value(), 3);
  Promise<int> bad;
  Promise<int> out2 = bad.Finally([&] { ++finals; });
  // Finally passes the rejection on to out2, so the handler that deals with it belongs there and
  // not on bad.
  out2.Catch([](std::exception_ptr) {});
  bad.Reject("x");
  EXPECT_TRUE(out2.IsRejected());
  EXPECT_EQ(finals, 2);
}

TEST_F(PromiseTest, HandlerSettlingAnotherPromise) {
  Promise<void> a;
  Promise<void> b;
  std::vector<int> order;
  a.Then([&] {
    order.push_back(1);
    // b's handler runs before this call returns, which puts 2 between 1 and 3.
    b.Resolve();
    order.push_back(3);
  });
  b.Then([&] { order.push_back(2); });
  a.Resolve();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(PromiseTest, AllAndRace) {
  Promise<int> x, y;
  Promise<std::vector<int>> all = All(std::vector<Promise<int>>{x, y});
  Promise<int> race = Race(std::vector<Promise<int>>{x, y});
  // y settles first and so decides the race, while all still waits for x. The combined values
  // follow the order of the input, {1, 2}, not the order of settling.
  y.Resolve(2);
  EXPECT_TRUE(all.IsPending());
  EXPECT_EQ(race.Value(), 2);
  x.Resolve(1);
  EXPECT_EQ(all.Value(), (std::vector<int>{1, 2}));

  Promise<void> v1, v2;
  Promise<void> allv = All(std::vector<Promise<void>>{v1, v2});
  allv.Catch([](std::exception_ptr) {});
  v1.Reject("first");
  EXPECT_TRUE(allv.IsRejected());
  EXPECT_EQ(allv.ErrorText(), "first");
  v2.Resolve();
  // With nothing to wait for, the combined promise is resolved from the start.
  EXPECT_TRUE(All(std::vector<Promise<void>>{}).IsResolved());
}

TEST_F(PromiseTest, UnhandledRejectionIsLoggedOnceWhenDropped) {
  {
    Promise<void> p;
    p.Reject("nobody listens");
  }
  EXPECT_EQ(logs.Count(LogType::Error, "nobody listens"), 1u);
  {
    Promise<void> p;
    p.Catch([](std::exception_ptr) {});
    p.Reject("caught-it");
  }
  EXPECT_EQ(logs.Count(LogType::Error, "caught-it"), 0u);
}

TEST_F(PromiseTest, NeverSettledPromiseFreesItsHandlers) {
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  {
    Promise<int> p;
    p.Then([token](int) {});
    // Leaves the handler's capture as the sole owner, so watch expires exactly when the promise
    // lets go of its handler.
    token.reset();
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

}  // namespace
