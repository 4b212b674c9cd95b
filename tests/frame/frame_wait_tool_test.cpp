/*
 * Checks the shared wait tool, which fires callbacks after a time or once a condition holds, as
 * the engine is stepped. FrameWaitTool::I() hands out one component that outlives scene loads, so
 * its waits and the tasks started on it go on in the next scene. Timed waits are anonymous, while
 * conditional waits carry a caller's number that can be in use only once at a time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/lattix/frame_wait_tool.h"
#include "frame_harness.h"
#include "platform/core/task.h"

using namespace platform;
using frame::FrameWaitTool;

namespace {

// Frames of exactly 1/64 s, so that wait times add up without rounding.
class FrameWaitToolTest : public frametest::FrameTest {
 protected:
  // With this step, 0.0625 s is exactly 4 frames and 0.125 s exactly 8, so tests can name the very
  // frame in which a wait ends.
  FrameWaitToolTest() { engine.SetSimulatedFrameSeconds(1.0 / 64); }
};

TEST_F(FrameWaitToolTest, OneToolKeptAcrossSceneLoads) {
  FrameWaitTool& tool = FrameWaitTool::I();
  EXPECT_EQ(&FrameWaitTool::I(), &tool);
  EXPECT_TRUE(tool.gameObject().IsKeptAcrossScenes());
  int fired = 0;
  tool.AddWait([&] { ++fired; }, 0.1f);
  engine.LoadScene([] { GameObject::Create("new scene object"); });
  EXPECT_EQ(&FrameWaitTool::I(), &tool);
  // 0.1 s is 6.4 frames, so the wait added before the scene load ends in the seventh of these ten.
  Step(10);
  EXPECT_EQ(fired, 1);
}

TEST_F(FrameWaitToolTest, TimedWaitsFireOnceTheirTimeRunsOut) {
  FrameWaitTool& tool = FrameWaitTool::I();
  std::vector<std::string> fired;
  std::vector<long> frames;
  auto note = [&](std::string what) {
    // The text is copied because the parameter is gone once note returns; the two vectors outlive
    // the waits and are held by reference.
    return [&, what] {
      fired.push_back(what);
      frames.push_back(static_cast<long>(Time::frameCount()));
    };
  };
  tool.AddWait(note("zero"), 0.0f);
  tool.AddWait(note("eighth"), 0.125f);
  auto same = note("same");
  tool.AddWait(same, 0.0625f);
  tool.AddWait(same, 0.0625f);  // one callback may wait twice at once
  Step(10);
  EXPECT_EQ(fired, (std::vector<std::string>{"zero", "same", "same", "eighth"}));
  EXPECT_EQ(frames, (std::vector<long>{1, 4, 4, 8}));
  EXPECT_EQ(tool.WaitCount(), 0u);
}

TEST_F(FrameWaitToolTest, ConditionalWaits) {
  FrameWaitTool& tool = FrameWaitTool::I();
  std::vector<std::string> fired;
  bool ready = false;
  // The time limit is already zero, yet the condition holds in the first step: done must win over
  // failed.
  tool.AddWait(
      1, [&] { fired.push_back("true:done"); }, [&] { fired.push_back("true:failed"); }, [] { return true; },
      0.0f);
  tool.AddWait(
      2, [&] { fired.push_back("later:done"); }, [&] { fired.push_back("later:failed"); },
      [&] { return ready; }, 1.0f);
  tool.AddWait(
      2, [&] { fired.push_back("dup:done"); }, nullptr, [] { return true; }, 1.0f);  // pending: ignored
  // Without a condition the wait can only time out, after 4 frames. That puts "none:failed" before
  // "later:done", whose condition turns true in frame 7.
  tool.AddWait(
      3, [&] { fired.push_back("none:done"); }, [&] { fired.push_back("none:failed"); }, nullptr, 0.0625f);
  Step();
  EXPECT_EQ(fired, std::vector<std::string>{"true:done"});
  tool.AddWait(
      2, [&] { fired.push_back("dup:done"); }, nullptr, [] { return true; }, 1.0f);  // running: ignored
  Step(5);
  ready = true;
  Step();
  EXPECT_EQ(fired, (std::vector<std::string>{"true:done", "none:failed", "later:done"}));

  // A condition that never holds times out.
  tool.AddWait(
      4, nullptr, [&] { fired.push_back("timeout"); }, [] { return false; }, 0.5f);
  // 0.5 s is 32 frames, so nothing may happen in 31 and the next step must fail the wait. Its done
  // callback is null, which is allowed.
  Step(31);
  EXPECT_EQ(fired.back(), "later:done");
  Step();
  EXPECT_EQ(fired.back(), "timeout");
}

TEST_F(FrameWaitToolTest, TimedWaitsNeverTakeACallersConditionalKey) {
  FrameWaitTool& tool = FrameWaitTool::I();
  // Lasting 640 frames, these waits are still running when the numbered ones arrive. If they used
  // keys from the caller's range, a number such as 7 would count as taken and its wait would be
  // ignored.
  for (int i = 0; i < 50; ++i) tool.AddWait([] {}, 10.0f);  // timed waits running over small keys
  std::vector<std::int32_t> done;
  for (std::int32_t uuid : {0, 1, 2, 7, 50, -1, 2147483647}) {
    tool.AddWait(
        uuid, [&done, uuid] { done.push_back(uuid); }, nullptr, [] { return true; }, 1.0f);
  }
  Step();
  EXPECT_EQ(done, (std::vector<std::int32_t>{0, 1, 2, 7, 50, -1, 2147483647}));
}

TEST_F(FrameWaitToolTest, WaitsAddedDuringAStepCountFromTheNextAndThrowsAreContained) {
  FrameWaitTool& tool = FrameWaitTool::I();
  std::vector<std::string> fired;
  tool.AddWait(
      [&] {
        fired.push_back("outer");
        FrameWaitTool::I().AddWait([&] { fired.push_back("inner"); }, 0.0f);
      },
      0.0f);
  tool.AddWait([] { throw std::runtime_error("bad wait"); }, 0.0f);
  tool.AddWait(
      9, nullptr, nullptr, []() -> bool { throw std::runtime_error("bad condition"); }, 1.0f);
  tool.AddWait([&] { fired.push_back("after"); }, 0.0f);
  Step();
  EXPECT_EQ(fired, (std::vector<std::string>{"outer", "after"}));
  EXPECT_EQ(logs.Count(LogType::Error), 2u);
  // The wait added by "outer" was left for this step. The error count staying at 2 shows that the
  // throwing wait and the throwing condition were dropped, not tried again.
  Step();
  EXPECT_EQ(fired, (std::vector<std::string>{"outer", "after", "inner"}));
  EXPECT_EQ(tool.WaitCount(), 0u);
  EXPECT_EQ(logs.Count(LogType::Error), 2u);
}

// The shared pointer is taken by value, so the suspended coroutine keeps the counter alive by
// itself.
Task CountFrames(std::shared_ptr<int> n) {
  for (;;) {
    ++*n;
    co_await NextFrame();
  }
}

TEST_F(FrameWaitToolTest, HostsTasksAcrossSceneLoads) {
  auto n = std::make_shared<int>(0);
  StartTask(FrameWaitTool::I(), CountFrames(n));
  engine.LoadScene([] {});
  Step(3);
  // One pass runs inside StartTask, up to the first co_await, and one more in each of the 3 steps.
  EXPECT_EQ(*n, 4);
}

}  // namespace
