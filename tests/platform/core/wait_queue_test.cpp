// Waiting tasks and delayed tweens sit in queues ordered by wake time: they must still wake in
// time order and in start order on ties, go with their host, and follow the game clock through
// changes of the time scale.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/promise.h"
#include "platform/core/task.h"
#include "platform/tween/tweening.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class Host : public Component {};

struct Woken {
  std::string name;
  std::int64_t frame;
};
using Log = std::shared_ptr<std::vector<Woken>>;

Task Sleep(Log log, std::string name, float seconds) {
  co_await WaitForSeconds(seconds);
  log->push_back({name, Time::frameCount()});
}

Task SleepReal(Log log, std::string name, float seconds) {
  co_await WaitForSecondsRealtime(seconds);
  log->push_back({name, Time::frameCount()});
}

Task Await(Log log, std::string name, Promise<int> p) {
  int v = co_await p;
  log->push_back({name + std::to_string(v), Time::frameCount()});
}

Task Nap(Log log, std::string name) {
  co_await NextFrame();
  log->push_back({name, Time::frameCount()});
}

class WaitQueueTest : public testsupport::EngineTest {
 protected:
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  Log log = std::make_shared<std::vector<Woken>>();

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& w : *log) out.push_back(w.name);
    return out;
  }
  std::int64_t FrameOf(const std::string& name) const {
    for (const auto& w : *log)
      if (w.name == name) return w.frame;
    return -1;
  }
};

TEST_F(WaitQueueTest, TasksWakeInTimeOrderAndInStartOrderOnTies) {
  // Started out of time order; two pairs wake in the same frame.
  StartTask(*host, Sleep(log, "late", 0.5f));
  StartTask(*host, Sleep(log, "tieA", 0.25f));
  StartTask(*host, Sleep(log, "early", 0.1f));
  StartTask(*host, Sleep(log, "tieB", 0.25f));
  StartTask(*host, SleepReal(log, "real", 0.25f));
  StartTask(*host, Nap(log, "nap"));
  Step(40);
  EXPECT_EQ(Names(), (std::vector<std::string>{"nap", "early", "tieA", "tieB", "real", "late"}));
  // A wait ends in the first frame whose clock reaches it (frames last 1/60 s; 0.1f is a hair
  // above a tenth, so six frames fall just short).
  EXPECT_EQ(FrameOf("nap"), 1);
  EXPECT_EQ(FrameOf("early"), 7);
  EXPECT_EQ(FrameOf("tieA"), 15);
  EXPECT_EQ(FrameOf("tieB"), 15);
  EXPECT_EQ(FrameOf("real"), 15);
  EXPECT_EQ(FrameOf("late"), 30);
  EXPECT_EQ(engine.tasks().Count(), 0u);
}

Task Ticker(Log log, std::string name, int ticks) {
  for (int i = 0; i < ticks; ++i) {
    co_await NextFrame();
    log->push_back({name, Time::frameCount()});
  }
}

// Waits a frame, then on a task of its own (started in the middle of a frame), then ticks.
Task Joiner(Log log, std::string name) {
  co_await NextFrame();
  log->push_back({name + ".wait", Time::frameCount()});
  co_await Ticker(log, name + ".child", 1);
  for (int i = 0; i < 2; ++i) {
    co_await NextFrame();
    log->push_back({name, Time::frameCount()});
  }
}

TEST_F(WaitQueueTest, NextFrameWaitsResumeOncePerFrameInStartOrder) {
  StartTask(*host, Ticker(log, "a", 4));
  StartTask(*host, Joiner(log, "j"));
  StartTask(*host, Ticker(log, "b", 4));
  TaskHandle c = StartTask(*host, Ticker(log, "c", 4));
  Step();
  // A stopped task's place is taken by a new one: the old wait must not resume it.
  c.Stop();
  StartTask(*host, Ticker(log, "d", 2));
  Step(4);
  std::vector<std::string> got;
  for (const auto& w : *log) got.push_back(w.name + "@" + std::to_string(w.frame));
  // The child ends within frame 2 after b, and its parent resumes then, out of turn; from frame 3 on
  // the parent is back in start order ahead of b.
  EXPECT_EQ(got, (std::vector<std::string>{"a@1", "j.wait@1", "b@1", "c@1",   //
                                           "a@2", "b@2", "j.child@2", "d@2",  //
                                           "a@3", "j@3", "b@3", "d@3",        //
                                           "a@4", "j@4", "b@4"}));
  EXPECT_EQ(engine.tasks().Count(), 0u);
}

TEST_F(WaitQueueTest, PromisesWakeTheirTasksInStartOrder) {
  Promise<int> first, second;
  StartTask(*host, Await(log, "a", second));
  StartTask(*host, Await(log, "b", first));
  StartTask(*host, Await(log, "c", second));
  Step(3);
  EXPECT_TRUE(log->empty());
  second.Resolve(2);
  first.Resolve(1);
  Step();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a2", "b1", "c2"}));
  EXPECT_EQ(FrameOf("a2"), 4);
}

TEST_F(WaitQueueTest, DestroyedOrInactiveHostsDropTheirWaiters) {
  auto* other = GameObject::Create("other")->AddComponent<Host>();
  auto* sleeper = GameObject::Create("sleeper")->AddComponent<Host>();
  Promise<int> never;
  StartTask(*other, Sleep(log, "gone", 0.2f));
  StartTask(*other, Await(log, "gone", never));
  StartTask(*sleeper, Sleep(log, "off", 0.2f));
  StartTask(*host, Sleep(log, "kept", 0.2f));
  Destroy(&other->gameObject());
  sleeper->gameObject().SetActive(false);
  Step();
  EXPECT_EQ(engine.tasks().Count(), 1u) << "only the kept host's task waits on";
  never.Resolve(1);
  sleeper->gameObject().SetActive(true);
  Step(30);
  EXPECT_EQ(Names(), (std::vector<std::string>{"kept"}));
}

TEST_F(WaitQueueTest, GameTimeWaitsFollowTimeScaleChanges) {
  StartTask(*host, Sleep(log, "game", 1.0f));
  StartTask(*host, SleepReal(log, "real", 1.0f));
  Step(30);  // half a second of game time
  Time::SetTimeScale(0);
  Step(60);  // a second of real time, none of game time
  EXPECT_EQ(Names(), (std::vector<std::string>{"real"}));
  EXPECT_EQ(FrameOf("real"), 60);
  Time::SetTimeScale(2);
  Step(14);  // 14 frames at twice the speed: 0.4667 s, short of the half second left
  EXPECT_EQ(Names().size(), 1u);
  Step();
  EXPECT_EQ(Names(), (std::vector<std::string>{"real", "game"}));
  EXPECT_EQ(FrameOf("game"), 105);
}

TEST_F(WaitQueueTest, DelayedTweensWakeOnTheirOwnClockAndStayControllable) {
  Transform& scaled = GameObject::Create("scaled")->transform();
  Transform& unscaled = GameObject::Create("unscaled")->transform();
  Transform& paused = GameObject::Create("paused")->transform();
  Transform& orphan = GameObject::Create("orphan")->transform();
  DOMoveX(scaled, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  DOMoveX(unscaled, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetUpdate(true);
  Tweener<float> held = DOMoveX(paused, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Tweener<float> lost = DOMoveX(orphan, 10, 1).SetDelay(100);
  Step(10);
  Time::SetTimeScale(0);
  held.Pause();
  Step(30);  // the unscaled delay ends in this time; the scaled one stands still
  EXPECT_FLOAT_EQ(scaled.position().x, 0);
  EXPECT_GT(unscaled.position().x, 0);
  Time::SetTimeScale(1);
  Step(20);  // 30 scaled frames in all: the scaled delay is just over
  EXPECT_NEAR(scaled.position().x, 0, 1e-3);
  Step(30);
  EXPECT_NEAR(scaled.position().x, 10 * 0.5, 0.2);
  EXPECT_FLOAT_EQ(paused.position().x, 0) << "a paused delay does not run out";
  held.Play();
  Step(40);  // 10 + 20 + 30 + 40 frames: 0.5 s of delay was left when paused after 10
  EXPECT_GT(paused.position().x, 0);
  // A sleeping tween dies with its target, within about a second.
  DestroyImmediate(&orphan.gameObject());
  Step(70);
  EXPECT_FALSE(lost.IsActive());
}

}  // namespace
