/*
 * Drives the scheduler on simulated engine frames and checks in which frame and phase tasks run,
 * how names are taken and given up, and how the Sleep entries and the lock-and-wait calls count
 * time. The scheduler is reached through static calls and works for the host handed to Init, so
 * the fixture registers one before a test body starts. Scheduled runs and DoWait promises move on
 * as the engine is stepped, while the Sleep tests feed time by hand through UpdateSleep.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/delay_scheduler.h"
#include "frame_harness.h"

using namespace platform;
using frame::DelayScheduler;
using frametest::When;

namespace {

class SchedulerTest : public frametest::FrameTest {
 protected:
  // The base class has built host before this body runs, so it can be dereferenced here. Tests
  // that need another host, or none, call Init or Reset themselves.
  SchedulerTest() { DelayScheduler::Init(*host); }
};

TEST_F(SchedulerTest, FrameAndDelayTiming) {
  struct Case {
    const char* name;
    std::function<void(std::function<void()>)> schedule;  // called in frame 1's update phase
    When expected;
    float timeScale = 1;
  };
  // The argument order picks the clock: a task followed by an int waits frames, seconds followed
  // by a task wait game time. With frames of 0.015625 s, a wait of 0.016 s begun in frame 1 is
  // still short in frame 2 and over in frame 3 (0.03125 s); 0.5 s is 32 frames, hence frame 33.
  // The two rows at time scale 0 show that seconds then stand still while frame counts go on.
  const std::vector<Case> cases = {
      {"0 frames runs inside the call", [](auto t) { DelayScheduler::Schedule(t, 0); }, {0, "call"}},
      {"negative frames run inside the call", [](auto t) { DelayScheduler::Schedule(t, -3); }, {0, "call"}},
      {"1 frame: end of the current frame", [](auto t) { DelayScheduler::Schedule(t, 1); }, {1, "end"}},
      {"2 frames: end of the next frame", [](auto t) { DelayScheduler::Schedule(t, 2); }, {2, "end"}},
      {"3 frames", [](auto t) { DelayScheduler::Schedule(t, 3); }, {3, "end"}},
      {"0 s: end of the current frame", [](auto t) { DelayScheduler::Schedule(0.0f, t); }, {1, "end"}},
      {"0.015 s: end of the current frame", [](auto t) { DelayScheduler::Schedule(0.015f, t); }, {1, "end"}},
      {"0.016 s waits game time", [](auto t) { DelayScheduler::Schedule(0.016f, t); }, {3, "update"}},
      {"0.5 s waits game time", [](auto t) { DelayScheduler::Schedule(0.5f, t); }, {33, "update"}},
      {"named 0.5 s", [](auto t) { DelayScheduler::Schedule("n", 0.5f, t); }, {33, "update"}},
      {"named 0 s", [](auto t) { DelayScheduler::Schedule("n", 0.0f, t); }, {1, "end"}},
      {"no game time passes at time scale 0", [](auto t) { DelayScheduler::Schedule(0.5f, t); }, {-1, ""}, 0},
      {"frame waits ignore the time scale", [](auto t) { DelayScheduler::Schedule(t, 2); }, {2, "end"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine per case, with frames of exactly 1/64 s.
    auto fresh = std::make_unique<Engine>();
    fresh->SetSimulatedFrameSeconds(1.0 / 64);
    fresh->time().timeScale = c.timeScale;
    std::string phase;
    // The two hooks label the part of the frame a task lands in: "update" holds from the Input
    // phase until Render, "end" from Render on.
    fresh->AddHook(FramePhase::Input, [&] { phase = "update"; });
    fresh->AddHook(FramePhase::Render, [&] { phase = "end"; });
    auto* h = GameObject::Create("host")->AddComponent<frametest::Host>();
    auto* d = GameObject::Create("driver")->AddComponent<frametest::Driver>();
    DelayScheduler::Init(*h);
    When ran;
    bool inCall = false;
    // A run inside the scheduling call is recorded as frame 0, whatever the engine's frame count
    // is. A later run gets the real frame number and the phase the hooks set last.
    auto mark = [&] { ran = inCall ? When{0, "call"} : When{static_cast<long>(Time::frameCount()), phase}; };
    d->once = [&] {
      inCall = true;
      c.schedule(mark);
      inCall = false;
    };
    // The loop ends with the first run. A task that stays pending uses up the 100 frames and
    // leaves ran at {-1, ""}, which is the expected value of the 0.5 s row at time scale 0.
    for (int i = 0; i < 100 && ran.frame < 0; ++i) fresh->Step();
    EXPECT_EQ(ran, c.expected);
    // The engine goes before the scheduler is reset, so the next case starts with neither this
    // engine nor a host that lived in it.
    fresh.reset();
    DelayScheduler::Reset();
  }
}

TEST_F(SchedulerTest, NamedRunsReplaceStopAndReport) {
  std::vector<std::string> ran;
  DelayScheduler::Schedule("toast", 0.1f, [&] { ran.push_back("first"); });
  DelayScheduler::Schedule("toast", 0.1f, [&] { ran.push_back("second"); });
  EXPECT_TRUE(DelayScheduler::ScheduleExist("toast"));
  // Ten frames of 1/60 s are 0.167 s, past the 0.1 s of both runs, so "first" would show up here
  // if the second call had not replaced it.
  Step(10);
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
  EXPECT_FALSE(DelayScheduler::ScheduleExist("toast"));

  DelayScheduler::Schedule("toast", 0.1f, [&] { ran.push_back("stopped"); });
  DelayScheduler::StopSchedule("toast");
  EXPECT_FALSE(DelayScheduler::ScheduleExist("toast"));
  DelayScheduler::StopSchedule("never");  // nothing to stop
  Step(10);
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

TEST_F(SchedulerTest, ATaskThatReschedulesItsOwnNameKeepsIt) {
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    // The name is taken again while its old run is still executing. When that run ends it must not
    // clear the entry, which by now belongs to the new run.
    DelayScheduler::Schedule("tick", 0.1f, again);
  };
  DelayScheduler::Schedule("tick", 0.1f, again);
  // 8 frames are 0.133 s: enough for the run due at 0.1 s, too few for the one it schedules, due
  // at about 0.2 s.
  Step(8);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(DelayScheduler::ScheduleExist("tick"));
  DelayScheduler::StopSchedule("tick");
  EXPECT_FALSE(DelayScheduler::ScheduleExist("tick"));
  // Another 0.33 s would carry the second run past its time if StopSchedule had only dropped the
  // name.
  Step(20);
  EXPECT_EQ(runs, 1);
}

// A named run that ends without running its task forgets its name, so "schedule when free" works.
TEST_F(SchedulerTest, NamedRunsThatEndWithoutRunningForgetTheirNames) {
  struct Case {
    const char* name;
    std::function<void(frametest::Host&)> end;  // ends the pending runs somehow
  };
  const std::vector<Case> cases = {
      {"host destroyed", [](frametest::Host& h) { Destroy(&h.gameObject()); }},
      {"host destroyed at once", [](frametest::Host& h) { DestroyImmediate(&h.gameObject()); }},
      {"host deactivated", [](frametest::Host& h) { h.gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* h = GameObject::Create("host")->AddComponent<frametest::Host>();
    DelayScheduler::Init(*h);
    int ran = 0;
    DelayScheduler::Schedule("a", 0.5f, [&] { ++ran; });
    DelayScheduler::Schedule("b", 0.2f, [&] { ++ran; });
    DelayScheduler::Schedule([&] { ++ran; }, 5);
    c.end(*h);
    // 40 frames are 0.67 s, longer than the 0.5 s, 0.2 s and 5-frame waits, so a run that outlived
    // its host would have raised ran.
    Step(40);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(DelayScheduler::ScheduleExist("a"));
    EXPECT_FALSE(DelayScheduler::ScheduleExist("b"));

    // A new host takes the names again.
    DelayScheduler::Init(*host);
    DelayScheduler::Schedule("a", 0.0f, [&] { ++ran; });
    EXPECT_TRUE(DelayScheduler::ScheduleExist("a"));
    Step();
    EXPECT_EQ(ran, 1);
  }
}

TEST_F(SchedulerTest, AThrowingTaskEndsOnlyItsRunAndForgetsItsName) {
  std::vector<std::string> ran;
  // The three tasks fall due at the end of the same frame, with the throwing one first, so the
  // other two prove that the exception did not cut the rest off.
  DelayScheduler::Schedule("bad", 0.0f, [] { throw std::runtime_error("boom"); });
  DelayScheduler::Schedule("good", 0.0f, [&] { ran.push_back("good"); });
  DelayScheduler::Schedule([&] { ran.push_back("frames"); }, 1);
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"good", "frames"}));
  EXPECT_EQ(logs.Count(LogType::Exception, "boom"), 1u);
  EXPECT_FALSE(DelayScheduler::ScheduleExist("bad"));
}

TEST_F(SchedulerTest, WithoutAHostNothingRunsAndOneErrorIsLogged) {
  DelayScheduler::Reset();
  int ran = 0;
  // Zero frames would run inside the call if there were a host; without one even this case is
  // refused. Each refused call logs its own error, so the count reaches 3 below, and a refused
  // name is not kept.
  DelayScheduler::Schedule([&] { ++ran; }, 0);
  EXPECT_EQ(logs.Count(LogType::Error), 1u);
  DelayScheduler::Schedule(0.0f, [&] { ++ran; });
  DelayScheduler::Schedule("n", 0.0f, [&] { ++ran; });
  EXPECT_EQ(logs.Count(LogType::Error), 3u);
  EXPECT_FALSE(DelayScheduler::ScheduleExist("n"));
  Step(3);
  EXPECT_EQ(ran, 0);
}

TEST_F(SchedulerTest, SleepEntriesRunOnDueUpdatesAndGo) {
  std::vector<int> runsAt;
  int update = 0;
  DelayScheduler::Sleep(
      *host, "pulse", 1.0f, [&] { runsAt.push_back(update); }, 3);
  // The task reads the loop counter by reference. With steps of 0.4 s it is due at 1.2 s in update
  // 3 and carries 0.2 s over, so it is due again in update 5 and then in update 8. Starting from
  // zero after each run would give 3, 6 and 9 instead.
  for (update = 1; update <= 12; ++update) DelayScheduler::UpdateSleep(*host, 0.4f);
  EXPECT_EQ(runsAt, (std::vector<int>{3, 5, 8}));
  EXPECT_TRUE(DelayScheduler::SleepEntries(*host).empty());

  // Repeat 0 goes at its first due time without running; -1 keeps running.
  int never = 0, endless = 0;
  DelayScheduler::Sleep(
      *host, "never", 1.0f, [&] { ++never; }, 0);
  DelayScheduler::Sleep(
      *host, "endless", 1.0f, [&] { ++endless; }, -1);
  // The first half second leaves both entries waiting; the second one makes them due together,
  // which removes "never" unrun and gives "endless" its first run.
  DelayScheduler::UpdateSleep(*host, 0.5f);
  EXPECT_EQ(DelayScheduler::SleepEntries(*host).size(), 2u);
  DelayScheduler::UpdateSleep(*host, 0.5f);
  EXPECT_EQ(never, 0);
  ASSERT_EQ(DelayScheduler::SleepEntries(*host).size(), 1u);
  EXPECT_EQ(DelayScheduler::SleepEntries(*host)[0].name, "endless");
  // A long step runs an entry once and keeps the rest.
  DelayScheduler::UpdateSleep(*host, 3.5f);
  EXPECT_EQ(endless, 2);
  EXPECT_FLOAT_EQ(DelayScheduler::SleepEntries(*host)[0].elapsed, 2.5f);
  // Replacing an entry starts its counters again.
  DelayScheduler::Sleep(
      *host, "endless", 1.0f, [&] { ++endless; }, -1);
  EXPECT_FLOAT_EQ(DelayScheduler::SleepEntries(*host)[0].elapsed, 0.0f);
  DelayScheduler::ClearAllSleep(*host);
  // After the clearing, even a step of five intervals finds nothing to run, so endless stays at 2.
  DelayScheduler::UpdateSleep(*host, 5.0f);
  EXPECT_EQ(endless, 2);
}

TEST_F(SchedulerTest, SleepChangesMadeByATaskTakeEffectNextUpdate) {
  auto* other = GameObject::Create("other")->AddComponent<frametest::Host>();
  std::vector<std::string> ran;
  DelayScheduler::Sleep(
      *other, "x", 1.0f, [&] { ran.push_back("other"); }, -1);
  DelayScheduler::Sleep(
      *host, "a", 1.0f,
      [&] {
        ran.push_back("a");
        DelayScheduler::ClearSleep(*host, "b");
        DelayScheduler::Sleep(
            *host, "c", 0.5f, [&] { ran.push_back("c"); }, 1);
      },
      1);
  DelayScheduler::Sleep(
      *host, "b", 1.0f, [&] { ran.push_back("b"); }, 1);
  // Both entries are due in this walk. Clearing "b" from inside "a" comes too late to stop it, and
  // "c" starts counting only with the next call, where 0.5 s makes it due.
  DelayScheduler::UpdateSleep(*host, 1.0f);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));  // b was in the walk already
  DelayScheduler::UpdateSleep(*host, 0.5f);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(DelayScheduler::SleepEntries(*host).empty());
  EXPECT_EQ(DelayScheduler::SleepEntries(*other).size(), 1u);  // hosts are apart
}

TEST_F(SchedulerTest, DoWaitOfAnUnknownTypeComesBackResolved) {
  EXPECT_TRUE(DelayScheduler::DoWait("never-waited").IsResolved());
  // The 0.1 s lock runs out within the 10 frames although nobody waits on it, so a later DoWait
  // has nothing left to wait for.
  DelayScheduler::WaitLock("spent", 0.1f);
  Step(10);
  EXPECT_TRUE(DelayScheduler::DoWait("spent").IsResolved());
}

TEST_F(SchedulerTest, ALockedWaitResolvesAboutHalfASecondAfterItsUnlock) {
  DelayScheduler::WaitLock("ad", 10000);
  Promise<void> wait = DelayScheduler::DoWait("ad");
  Step(120);
  EXPECT_TRUE(wait.IsPending());
  // Cuts the 10000 s lock down to 0.5 s while the promise is already waiting on it; the pending
  // wait has to pick up the new length.
  DelayScheduler::WaitUnlock("ad", 0.5f);
  int frames = 0;
  while (wait.IsPending() && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_TRUE(wait.IsResolved());
  EXPECT_NEAR(frames, 31, 1);  // the next end of frame takes 0.5 s, then 30 frames of 1/60 s
  EXPECT_EQ(DelayScheduler::WaitLength("ad"), 0.0f);
}

TEST_F(SchedulerTest, AShortCountdownIgnoresLaterUnlocksAndWaitExtends) {
  DelayScheduler::WaitLock("fx", 1.0f);
  DelayScheduler::Wait("fx", 1.0f, false);  // 2 s from the lock
  Promise<void> wait = DelayScheduler::DoWait("fx");
  Step(10);
  DelayScheduler::WaitUnlock("fx", 0.1f);
  // Starts at 10 because that many frames have passed since the lock. The total comes to 120
  // frames, 2 s, so the unlock to 0.1 s did not shorten the wait.
  int frames = 10;
  while (wait.IsPending() && frames < 400) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 120, 1);
}

TEST_F(SchedulerTest, DoWaitCountsScaledTime) {
  engine.time().timeScale = 0;
  DelayScheduler::WaitLock("paused", 0.5f);
  Promise<void> wait = DelayScheduler::DoWait("paused");
  Step(100);
  EXPECT_TRUE(wait.IsPending());
  engine.time().timeScale = 2;
  // At time scale 2 each frame counts 1/30 s, so 16 frames give 0.53 s and cover the 0.5 s lock.
  // The 100 frames at scale 0 added nothing.
  Step(16);
  EXPECT_TRUE(wait.IsResolved());
}

}  // namespace
