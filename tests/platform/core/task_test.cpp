/*
 * Checks coroutine tasks that are tied to a host component and resumed by the engine's frame loop.
 * StartTask runs the body up to its first suspension, and Step then advances frames, resuming a
 * task when what it awaits is ready. Tasks end by finishing, by throwing, by being stopped, or by
 * losing their host. The bodies report through shared pointers that the tests keep, so results can
 * be read after a task's frame is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/task.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class Host : public Component {};

class TaskTest : public testsupport::EngineTest {
 protected:
  // The base fixture is built before this member, so the engine already exists when the host is
  // created.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// The pointer is taken by value because the coroutine frame keeps its own copy across suspensions;
// a reference to a caller's temporary would dangle after the first one.
Task Counter(std::shared_ptr<std::vector<std::int64_t>> frames) {
  frames->push_back(Time::frameCount());
  co_await NextFrame();
  frames->push_back(Time::frameCount());
  co_await NextFrame();
  frames->push_back(Time::frameCount());
}

TEST_F(TaskTest, FirstStepRunsInsideStartThenOncePerFrame) {
  auto frames = std::make_shared<std::vector<std::int64_t>>();
  TaskHandle h = StartTask(*host, Counter(frames));
  // Frame 0 is recorded before any Step, which shows that the first part ran inside StartTask.
  EXPECT_EQ(*frames, (std::vector<std::int64_t>{0}));
  EXPECT_TRUE(h.IsRunning());
  Step();
  EXPECT_EQ(*frames, (std::vector<std::int64_t>{0, 1}));
  Step();
  EXPECT_EQ(*frames, (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_FALSE(h.IsRunning());
  // A finished task also leaves the scheduler's count, not just the running state of its handle.
  EXPECT_EQ(engine.tasks().Count(), 0u);
}

Task WaitGame(std::shared_ptr<double> done, float seconds) {
  co_await WaitForSeconds(seconds);
  *done = Time::timeAsDouble();
}

Task WaitReal(std::shared_ptr<double> done, float seconds) {
  co_await WaitForSecondsRealtime(seconds);
  *done = Engine::Current().time().realtimeSinceStartup;
}

TEST_F(TaskTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
  auto game = std::make_shared<double>(-1);
  auto real = std::make_shared<double>(-1);
  StartTask(*host, WaitGame(game, 1.0f));
  StartTask(*host, WaitReal(real, 1.0f));
  Time::SetTimeScale(0);
  // With frames of 1/60 s, 70 of them pass one second of real time, while game time stands still
  // at scale 0. The tolerance of one frame allows for the wait ending on a frame boundary.
  Step(70);
  EXPECT_EQ(*game, -1);
  EXPECT_NEAR(*real, 1.0, 1.0 / 60 + 1e-9);
  Time::SetTimeScale(2);
  // At scale 2 a frame adds 2/60 s of game time: 29 frames give about 0.967, still short of 1, and
  // the 30th reaches it.
  Step(29);
  EXPECT_EQ(*game, -1);
  Step(2);
  EXPECT_NEAR(*game, 1.0, 1e-6);
}

Task WaitCond(std::shared_ptr<int> flag, std::shared_ptr<int> out) {
  auto isOne = [flag] { return *flag == 1; };
  co_await WaitUntil(isOne);
  *out = 1;
  co_await WaitWhile(isOne);
  *out = 2;
}

TEST_F(TaskTest, UntilAndWhileAreCheckedEachFrame) {
  auto flag = std::make_shared<int>(1);
  auto out = std::make_shared<int>(0);
  StartTask(*host, WaitCond(flag, out));
  EXPECT_EQ(*out, 0);  // checked from the next frame on
  Step();
  EXPECT_EQ(*out, 1);
  // The task has moved on to WaitWhile, which holds for as long as the flag stays 1.
  Step(3);
  EXPECT_EQ(*out, 1);
  *flag = 0;
  Step();
  EXPECT_EQ(*out, 2);
}

Task AwaitPromise(Promise<int> p, std::shared_ptr<int> out) {
  int v = co_await p;
  *out = v;
}

Task AwaitRejected(Promise<void> p, std::shared_ptr<std::string> out) {
  try {
    // A rejection surfaces here as an exception, with the text given to Reject as its message.
    co_await p;
    *out = "resolved";
  } catch (const std::exception& e) {
    *out = e.what();
  }
}

TEST_F(TaskTest, PromisesAreAwaitable) {
  Promise<int> p;
  auto out = std::make_shared<int>(0);
  StartTask(*host, AwaitPromise(p, out));
  Step(2);
  EXPECT_EQ(*out, 0);
  p.Resolve(42);
  EXPECT_EQ(*out, 0);  // resumes in the task phase, not inside Resolve
  Step();
  EXPECT_EQ(*out, 42);

  auto already = std::make_shared<int>(0);
  StartTask(*host, AwaitPromise(Promise<int>::Resolved(5), already));
  EXPECT_EQ(*already, 5);  // settled: no suspension

  Promise<void> bad;
  auto text = std::make_shared<std::string>();
  StartTask(*host, AwaitRejected(bad, text));
  bad.Reject("no fill");
  Step();
  EXPECT_EQ(*text, "no fill");
}

Task Child(std::shared_ptr<std::vector<std::string>> log, int frames) {
  log->push_back("child start");
  // With frames at 0 the loop never suspends, so the child starts and ends within the parent's
  // current step.
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  log->push_back("child end");
}

Task Parent(std::shared_ptr<std::vector<std::string>> log) {
  log->push_back("parent start");
  co_await Child(log, 2);
  log->push_back("parent after child");
  co_await Child(log, 0);
  log->push_back("parent end");
}

TEST_F(TaskTest, AwaitingAnotherTask) {
  auto log = std::make_shared<std::vector<std::string>>();
  StartTask(*host, Parent(log));
  EXPECT_EQ(log->size(), 2u);
  // The first child needs two frames. When it ends, the parent goes on in the same step, and the
  // second child needs no frame, so the rest of the log is filled at once.
  Step(2);
  EXPECT_EQ(*log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child",
                                            "child start", "child end", "parent end"}));
}

Task Forever(std::shared_ptr<int> ticks, std::shared_ptr<int> destroyed) {
  // Its destructor counts how many started bodies have had their locals destroyed. A body that
  // never ran has no guard and adds nothing.
  struct Guard {
    std::shared_ptr<int> d;
    ~Guard() { ++*d; }
  } guard{destroyed};
  for (;;) {
    ++*ticks;
    co_await NextFrame();
  }
}

TEST_F(TaskTest, StopByHandleByHostAndByDeath) {
  auto ticks = std::make_shared<int>(0);
  auto freed = std::make_shared<int>(0);
  TaskHandle a = StartTask(*host, Forever(ticks, freed));
  Step(2);
  // One tick inside StartTask and one for each of the two frames.
  EXPECT_EQ(*ticks, 3);
  a.Stop();
  EXPECT_EQ(*freed, 1);  // its frame and locals went at once
  Step();
  EXPECT_EQ(*ticks, 3);

  StartTask(*host, Forever(ticks, freed));
  StartTask(*host, Forever(ticks, freed));
  StopAllTasks(*host);
  // The handle's Stop freed one task and the host's stop frees the two started since, making 3.
  EXPECT_EQ(*freed, 3);

  // Deactivating the host's object ends its tasks; disabling only the component does not.
  StartTask(*host, Forever(ticks, freed));
  host->SetEnabled(false);
  // Read after StartTask, so the new task's first tick is already included and one frame should
  // add exactly one.
  int before = *ticks;
  Step();
  EXPECT_EQ(*ticks, before + 1);
  host->gameObject().SetActive(false);
  EXPECT_EQ(*freed, 4);
  host->gameObject().SetActive(true);
  host->SetEnabled(true);

  StartTask(*host, Forever(ticks, freed));
  Destroy(&host->gameObject());
  Step();
  EXPECT_EQ(*freed, 5);
  EXPECT_EQ(engine.tasks().Count(), 0u);
}

TEST_F(TaskTest, InactiveHostCannotStartTasks) {
  auto ticks = std::make_shared<int>(0);
  auto freed = std::make_shared<int>(0);
  host->gameObject().SetActive(false);
  TaskHandle h = StartTask(*host, Forever(ticks, freed));
  // The caller learns of the refusal through an empty handle and a logged warning, not through an
  // exception.
  EXPECT_FALSE(h);
  EXPECT_EQ(*ticks, 0);
  EXPECT_EQ(*freed, 0);  // the body never ran
  EXPECT_EQ(logs.Count(LogType::Warning, "task not started"), 1u);
}

Task Throws(std::shared_ptr<int> steps) {
  ++*steps;
  co_await NextFrame();
  ++*steps;
  throw std::runtime_error("task failed");
}

TEST_F(TaskTest, ExceptionEndsOnlyThatTask) {
  auto steps = std::make_shared<int>(0);
  auto ticks = std::make_shared<int>(0);
  auto freed = std::make_shared<int>(0);
  TaskHandle bad = StartTask(*host, Throws(steps));
  TaskHandle good = StartTask(*host, Forever(ticks, freed));
  // The first of these frames ends the throwing task. The other keeps going through all three, so
  // it has 1 + 3 = 4 ticks.
  Step(3);
  EXPECT_EQ(*steps, 2);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(good.IsRunning());
  EXPECT_EQ(*ticks, 4);
  EXPECT_EQ(logs.Count(LogType::Exception, "task failed"), 1u);
}

class SelfKiller : public Component {};

Task DestroysItsHost(Ref<SelfKiller> self, std::shared_ptr<int> after) {
  co_await NextFrame();
  // The task's own frame is executing at this point, so it cannot be freed until the body
  // suspends; its locals, such as after, remain usable up to the next co_await.
  DestroyImmediate(&self->gameObject());
  ++*after;  // runs on: the stop takes effect at the next suspension
  co_await NextFrame();
  ++*after;
}

TEST_F(TaskTest, TaskThatDestroysItsOwnHost) {
  auto* k = GameObject::Create("k")->AddComponent<SelfKiller>();
  auto after = std::make_shared<int>(0);
  StartTask(*k, DestroysItsHost(Ref<SelfKiller>(k), after));
  Step(3);
  EXPECT_EQ(*after, 1);
  EXPECT_EQ(engine.tasks().Count(), 0u);
}

Task EndFrame(std::shared_ptr<std::vector<std::int64_t>> frames) {
  co_await EndOfFrame();
  frames->push_back(Time::frameCount());
  // This wait begins during the end phase of frame 1 and must last until that of frame 2; resuming
  // within the same phase would record 1 twice.
  co_await EndOfFrame();
  frames->push_back(Time::frameCount());
}

TEST_F(TaskTest, EndOfFrameResumesOncePerFrame) {
  auto frames = std::make_shared<std::vector<std::int64_t>>();
  StartTask(*host, EndFrame(frames));
  Step();
  EXPECT_EQ(*frames, (std::vector<std::int64_t>{1}));
  Step();
  EXPECT_EQ(*frames, (std::vector<std::int64_t>{1, 2}));
}

Task NeverEnding(Promise<void> p) {
  co_await p;
}

TEST_F(TaskTest, TaskOnAPromiseThatNeverSettlesLeaksNothing) {
  // Checked by the sanitizer build: the frame, the promise and its handler all go with the engine.
  Promise<void> p;
  // The coroutine frame holds its own handle to p and is still suspended when the test ends, so
  // freeing it is left to the engine's teardown.
  StartTask(*host, NeverEnding(p));
  Step(3);
}

}  // namespace
