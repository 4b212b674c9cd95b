#pragma once
// Delayed runs of callbacks on one host component, repeating sleep entries per host, and waits
// that hand out promises. Main thread only.
//
// Frame timing: Schedule(task, n) with n <= 0 runs inside the call, 1 at the end of the current
// frame, 2 at the end of the next. Schedule(seconds, task) never runs inside the call: below
// 0.016 s at the end of the current frame, else after that much scaled game time.
//
// A run lives on the host: destroying or deactivating the host ends its pending runs without
// running them. A named run forgets its name however it ends (ran, stopped, host gone, task threw),
// as long as the name still refers to that run, so a task may reschedule its own name.
// Without a host (before Init, or after the host was destroyed) Schedule logs an error and runs
// nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/promise.h"
#include "platform/core/scene.h"

namespace frame {

// The scheduler's Task: a callback without arguments or result. Not platform::Task, the coroutine
// type the runs are made of.
using TaskFn = std::function<void()>;

struct SleepEntry {
  std::string name;
  float interval = 0;       // seconds between runs
  float elapsed = 0;        // seconds since the last run
  std::int32_t repeat = 0;  // runs to make; -1 without end
  std::int32_t count = 0;   // runs made
  TaskFn task;
};

class DelayScheduler {
 public:
  static void Init(platform::Component& context);

  static void Schedule(TaskFn task, int waitFrames);
  static void Schedule(float delay, TaskFn task);
  static void Schedule(std::string_view name, float delay, TaskFn task);
  static void StopSchedule(std::string_view name);
  static bool ScheduleExist(std::string_view name);

  // Adds or replaces the sleep entry `name` of `ctx`; its counters start again.
  static void Sleep(platform::Component& ctx, std::string_view name, float delay, TaskFn task,
                    std::int32_t repeat);
  // Advances ctx's entries by dt: each due entry runs at most once per call and keeps the rest of
  // the step; an entry that made its runs (repeat 0: at its first due time, without running) goes.
  static void UpdateSleep(platform::Component& ctx, float dt);
  static void ClearSleep(platform::Component& ctx, std::string_view name);
  static void ClearAllSleep(platform::Component& ctx);
  // The host's entries in table order; empty when it has none.
  static std::vector<SleepEntry> SleepEntries(const platform::Component& ctx);

  // Extends the wait `type` by dt, or resets it to dt from now.
  static void Wait(std::string_view type, float dt, bool reset);
  static void WaitLock(std::string_view type, float dt) { Wait(type, dt, true); }
  static void WaitUnlock(std::string_view type, float delay) { Wait(type, delay, true); }
  // Resolves when the wait has run out; never rejected. A countdown above 999 s follows later
  // unlocks each end of frame; at 999 s or less it no longer looks at the wait.
  static platform::Promise<void> DoWait(std::string_view type);
  // The wait length of `type` (0 when none).
  static float WaitLength(std::string_view type);

  // Forgets the host, every run, sleep entry and wait (tests; a fresh start).
  static void Reset();
};

}  // namespace frame
