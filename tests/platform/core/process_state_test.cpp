/*
 * Exercises a registry of reset callbacks, keyed by address, that is shared by the whole process.
 * A test opens with a FreshProcessState, registers callbacks or touches lazily made state, then
 * calls ResetAll and checks what ran or what value is left. The callbacks capture nothing, so they
 * report through gTrace or through function statics.
 */
#include "platform/core/process_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/process_wide.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

std::vector<std::string> gTrace;

struct Counter {
  int value = 0;
};

Counter& Shared() {
  static ProcessWide<Counter> counter;
  return *counter;
}

TEST(ProcessStateTest, ResetsRunNewestFirstAndStateRegistersAgainOnItsNextUse) {
  testsupport::FreshProcessState fresh;
  gTrace.clear();
  int a = 0, b = 0;
  ProcessState::OnReset(&a, [] { gTrace.push_back("a"); });
  ProcessState::OnReset(&b, [] { gTrace.push_back("b"); });
  ProcessState::OnReset(&a, [] { gTrace.push_back("a twice"); });  // one key, one reset
  ProcessState::ResetAll();
  // b was registered last, so it runs first. The second callback for &a was dropped, not swapped
  // in, or the trace would hold "a twice".
  EXPECT_EQ(gTrace, (std::vector<std::string>{"b", "a"}));
  EXPECT_FALSE(ProcessState::IsRegistered(&a));

  Shared().value = 5;
  ProcessState::ResetAll();
  EXPECT_EQ(Shared().value, 0);
  Shared().value = 7;  // made anew, and registered anew
  ProcessState::ResetAll();
  EXPECT_EQ(Shared().value, 0);
}

TEST(ProcessStateTest, AResetThatUsesFurtherStateIsHandledInTheSamePass) {
  testsupport::FreshProcessState fresh;
  static int later = 0;
  static ResetOnUse onUse;
  int outer = 0;
  ProcessState::OnReset(&outer, [] {
    later = 3;
    // Registers onUse while ResetAll is already running. A pass over a list fixed at its start
    // would leave later at 3.
    onUse.Use([] { later = 0; });
  });
  ProcessState::ResetAll();
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(ProcessState::IsRegistered(&onUse));
}

TEST(ProcessStateTest, EveryResetEntriesRunAtEachResetAfterTheOthers) {
  testsupport::FreshProcessState fresh;
  // The entry stays for the rest of the program: it only notes into its own list, while asked to.
  static std::vector<std::string>* every = nullptr;
  std::vector<std::string> trace;
  every = &trace;
  static int field = 0;
  ProcessState::OnEveryReset(&field, [] {
    if (every) every->push_back("field");
  });
  ProcessState::OnEveryReset(&field, [] {
    if (every) every->push_back("field twice");
  });
  int other = 0;
  ProcessState::OnReset(&other, [] {
    if (every) every->push_back("other");
  });
  ProcessState::ResetAll();
  ProcessState::ResetAll();
  // trace is a local, so the pointer must be cleared before it goes out of scope.
  every = nullptr;
  EXPECT_EQ(trace, (std::vector<std::string>{"other", "field", "field"}));
}

}  // namespace
}  // namespace platform
