/*
 * Exercises the StateEvent queue, whose timed callbacks run while the engine steps frames.
 * Callbacks append to a shared list, so that both the order of a walk and the absence of a removed
 * event can be compared in one go. The tests cover plain, value-carrying and conditional events,
 * changes made to the queue from inside a callback, and removal by id or by name.
 */
#include "game/board/state_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "support/engine_fixture.h"

using game::StateEvent;
using namespace platform;

namespace {

class StateEventTest : public testsupport::EngineTest {
 protected:
  long Frame() const { return static_cast<long>(engine.time().frameCount); }
  std::vector<std::string> ran;
};

TEST_F(StateEventTest, IdsCountFromZeroAndDueEventsRunInListOrderInOneWalk) {
  EXPECT_EQ(StateEvent::AddEvent(0.1f, [&] { ran.push_back("a@" + std::to_string(Frame())); }), 0);
  EXPECT_EQ(StateEvent::AddEvent(0.1f, [&] { ran.push_back("b@" + std::to_string(Frame())); }), 1);
  // The spelled-out std::function type selects the overload that hands the stored value to the
  // callback.
  EXPECT_EQ(StateEvent::AddEvent(0.0f, std::function<void(std::any)>([&](std::any v) {
                                   ran.push_back("obj " + std::to_string(std::any_cast<int>(v)));
                                 }),
                                 std::any(7)),
            2);
  ASSERT_NE(StateEvent::Host(), nullptr);
  EXPECT_TRUE(StateEvent::Host()->gameObject().IsKeptAcrossScenes());
  Step();
  // Being due decides before list order: the event added last has no delay and runs first, while
  // the two with 0.1 s still wait.
  EXPECT_EQ(ran, (std::vector<std::string>{"obj 7"}));
  Step(6);
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[1].substr(0, 2), "a@");
  // Cutting off the first two characters leaves the frame number, so "a@7" would demand "b@7".
  EXPECT_EQ(ran[2], "b@" + ran[1].substr(2));  // the same frame
  EXPECT_EQ(StateEvent::PendingCount(), 0u);
}

TEST_F(StateEventTest, ConditionEventsRetryEveryFrameUntilTheyHold) {
  int tries = 0;
  StateEvent::AddEvent(0.0f, std::function<bool()>([&] { return ++tries >= 3; }));
  int once = 0;
  StateEvent::AddEvent(0.0f, std::function<bool()>([&] {
                         ++once;
                         return true;
                       }));
  Step();
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(StateEvent::PendingCount(), 1u);
  Step(5);
  // The third try holds and takes the event off the queue, so the remaining frames of these five
  // add no further tries.
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(StateEvent::PendingCount(), 0u);
}

TEST_F(StateEventTest, CallbacksAddingOrRemovingEventsNeitherSkipNorRerunOthers) {
  // Stays (its condition fails) and is removed later in the walk by "self".
  const std::int32_t cond = StateEvent::AddEvent(0.0f, std::function<bool()>([&] {
                                                   ran.push_back("cond");
                                                   return false;
                                                 }));
  // Captured by reference, because the id is known only once the later AddEvent returns; it is set
  // before the walk starts.
  std::int32_t victim = -1;
  StateEvent::AddEvent(0.0f, [&] {
    ran.push_back("first");
    // Added with 0 s during the walk: runs in this walk.
    StateEvent::AddEvent(0.0f, [&] { ran.push_back("added"); });
    StateEvent::RemoveEvent(victim);
  });
  victim = StateEvent::AddEvent(0.0f, [&] { ran.push_back("victim"); });
  StateEvent::AddEvent(0.0f, [&] { ran.push_back("third"); });
  std::int32_t self = -1;
  // Removes its own event while that event's callback is running, and one that the walk has
  // already passed.
  self = StateEvent::AddEvent(0.0f, [&] {
    ran.push_back("self");
    StateEvent::RemoveEvent(self);
    StateEvent::RemoveEvent(cond);
  });
  StateEvent::AddEvent(0.0f, [&] { ran.push_back("last"); });
  Step();
  // "victim" is missing because "first" removed it before its turn, and "added" comes last because
  // new events join the end of the list.
  EXPECT_EQ(ran, (std::vector<std::string>{"cond", "first", "third", "self", "last", "added"}));
  EXPECT_EQ(StateEvent::PendingCount(), 0u);
}

TEST_F(StateEventTest, RemovalsActAtOnceAndCleanEventDropsEveryNamedOne) {
  StateEvent::AddEvent("tip", 0.0f, [&] { ran.push_back("tip1"); });
  StateEvent::AddEvent("tip", 0.0f, [&] { ran.push_back("tip2"); });
  const auto keep = StateEvent::AddEvent("other", 0.0f, [&] { ran.push_back("other"); });
  const auto gone = StateEvent::AddEvent(0.0f, [&] { ran.push_back("gone"); });
  StateEvent::CleanEvent("tip");
  StateEvent::CleanEvent("none");
  StateEvent::RemoveEvent(gone);
  // An unknown id, like an unknown name above, leaves the queue as it is.
  StateEvent::RemoveEvent(999);
  EXPECT_EQ(StateEvent::PendingCount(), 1u);
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"other"}));
  // Named and unnamed events share one id counter: the two tips took 0 and 1.
  EXPECT_EQ(keep, 2);
  StateEvent::AddEvent(0.0f, [&] { ran.push_back("x"); });
  StateEvent::RemoveAllEvent();
  Step();
  EXPECT_EQ(ran.size(), 1u);
}

}  // namespace
