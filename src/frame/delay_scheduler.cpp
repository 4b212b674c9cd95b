/*
 * Starts delayed callbacks as coroutines on the host given to Init, steps sleep entries when
 * UpdateSleep is called, and hands out promises for waits. All of it shares one process-wide
 * State. A named run enters the name table once its coroutine has started; stopping, replacing or
 * ending it takes the entry out again, and a run id keeps an old run from removing its successor.
 * Sleep entries do not use that host and advance only through UpdateSleep. A wait is a length and
 * the time it was set, from which DoWait works out what is left.
 */
#include "frame/delay_scheduler.h"

#include <optional>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ordered_map.h"
#include "platform/core/process_wide.h"
#include "platform/core/task.h"

namespace frame {

namespace {

// Delays below this run at the end of the current frame.
constexpr float kFrameDelay = 0.016f;
// Countdowns longer than this follow later changes of their wait.
constexpr float kOpenEndedWait = 999.0f;
// Wait lengths and their reset times share one map, so a wait type must not itself end in this.
constexpr std::string_view kResetSuffix = "#resetAt";

// With std::equal_to<> this lets the maps be searched by string_view without building a
// std::string.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

struct NamedRun {
  platform::TaskHandle handle;
  std::uint64_t runId = 0;
};

// The table holds the current entries and the snapshot is the list UpdateSleep walks, so a change
// to the table must be followed by Rebuild. An empty table has no snapshot, which lets UpdateSleep
// return early.
struct HostSleeps {
  platform::Ref<platform::Component> host;
  platform::OrderedMap<std::string, std::shared_ptr<SleepEntry>> table;
  std::optional<std::vector<std::shared_ptr<SleepEntry>>> snapshot;

  void Rebuild() {
    if (table.empty()) {
      snapshot.reset();
      return;
    }
    snapshot.emplace();
    for (const auto& kv : table) snapshot->push_back(kv.second);
  }
};

struct State {
  platform::Ref<platform::Component> host;
  TextMap<NamedRun> named;
  TextMap<float> waits;
  std::unordered_map<int, HostSleeps> sleeps;  // by the host's instance id
  std::uint64_t nextRunId = 0;
};

// Lives as long as the process: runs that end during shutdown still find it.
State& S() {
  static State* state = new State();
  static platform::ResetOnUse reset;
  reset.Use([] { DelayScheduler::Reset(); });
  return *state;
}

platform::Component* Host(std::string_view what) {
  platform::Component* host = S().host.Get();
  if (!host) platform::Log::Error("DelayScheduler: no host for " + std::string(what) + "; call Init first");
  return host;
}

// The id matters when a task reschedules its own name: if run 5 starts run 6 under that name, the
// end of run 5 finds id 6 in the table and leaves it alone.
void ForgetName(std::string_view name, std::uint64_t runId) {
  auto& named = S().named;
  auto it = named.find(name);
  if (it != named.end() && it->second.runId == runId) named.erase(it);
}

// Forgets the run's name when the run ends, however it ends: ran, stopped, host gone, task threw.
struct NameRelease {
  std::string name;
  std::uint64_t runId;
  ~NameRelease() { ForgetName(name, runId); }
};

// The callback is taken by value because the coroutine can outlive the call that starts it.
platform::Task FrameRun(int waitFrames, TaskFn task) {
  for (;;) {
    if (waitFrames <= 0) break;
    --waitFrames;
    co_await platform::EndOfFrame();
  }
  task();
}

platform::Task DelayRun(float delay, TaskFn task) {
  if (delay < kFrameDelay) {
    co_await platform::EndOfFrame();
  } else {
    co_await platform::WaitForSeconds(delay);
  }
  task();
}

platform::Task NamedDelayRun(std::string name, std::uint64_t runId, float delay, TaskFn task) {
  // Declared before the first wait, so it is destroyed whether the task returns, throws or the
  // coroutine is ended while suspended.
  NameRelease release{std::move(name), runId};
  if (delay < kFrameDelay) {
    co_await platform::EndOfFrame();
  } else {
    co_await platform::WaitForSeconds(delay);
  }
  task();
}

std::string ResetKey(std::string_view type) {
  return std::string(type) + std::string(kResetSuffix);
}

platform::Task Countdown(std::string type, float remaining, platform::Promise<void> done) {
  for (;;) {
    co_await platform::EndOfFrame();
    remaining -= platform::Time::deltaTime();
    // A wait whose length is now shorter replaces the time left. With 4900 s left of 5000, the
    // unchanged length is not smaller and nothing happens; after an unlock with 2 s, 2 s are left
    // and the wait is not looked at again.
    if (remaining > kOpenEndedWait) {
      auto it = S().waits.find(type);
      if (it != S().waits.end() && it->second < remaining) remaining = it->second;
    }
    if (remaining <= 0) break;
  }
  // Zeroed before resolving, so code that continues from the promise finds the wait over and a new
  // DoWait resolves at once.
  S().waits[type] = 0;
  done.Resolve();
}

// Without a current engine the handle is not asked and the run counts as ended.
bool Running(const platform::TaskHandle& h) {
  return platform::Engine::HasCurrent() && h.IsRunning();
}

void Stop(const platform::TaskHandle& h) {
  if (platform::Engine::HasCurrent()) h.Stop();
}

}  // namespace

void DelayScheduler::Init(platform::Component& context) {
  S().host = platform::Ref<platform::Component>(&context);
}

void DelayScheduler::Schedule(TaskFn task, int waitFrames) {
  platform::Component* host = Host("Schedule");
  if (!host) return;
  platform::StartTask(*host, FrameRun(waitFrames, std::move(task)));
}

void DelayScheduler::Schedule(float delay, TaskFn task) {
  platform::Component* host = Host("Schedule");
  if (!host) return;
  platform::StartTask(*host, DelayRun(delay, std::move(task)));
}

void DelayScheduler::Schedule(std::string_view name, float delay, TaskFn task) {
  platform::Component* host = Host("Schedule");
  if (!host) return;
  StopSchedule(name);
  std::uint64_t runId = ++S().nextRunId;
  platform::TaskHandle h =
      platform::StartTask(*host, NamedDelayRun(std::string(name), runId, delay, std::move(task)));
  // NamedDelayRun suspends at least once before its task, so the name is written here before the
  // run can finish and try to remove it.
  if (h) S().named[std::string(name)] = NamedRun{h, runId};
}

void DelayScheduler::StopSchedule(std::string_view name) {
  auto& named = S().named;
  auto it = named.find(name);
  if (it == named.end()) return;
  platform::TaskHandle h = it->second.handle;
  // Erased before the stop, because ending the coroutine destroys its NameRelease, which searches
  // this same map.
  named.erase(it);
  Stop(h);
}

// Also drops the entry of a run that is no longer running.
bool DelayScheduler::ScheduleExist(std::string_view name) {
  auto& named = S().named;
  auto it = named.find(name);
  if (it == named.end()) return false;
  if (!Running(it->second.handle)) {
    named.erase(it);
    return false;
  }
  return true;
}

void DelayScheduler::Sleep(platform::Component& ctx, std::string_view name, float delay, TaskFn task,
                           std::int32_t repeat) {
  auto& sleeps = S().sleeps;
  // Hosts that are gone can never be updated again.
  std::erase_if(sleeps, [](const auto& kv) { return !kv.second.host; });
  HostSleeps& hs = sleeps[ctx.GetInstanceID()];
  hs.host = platform::Ref<platform::Component>(&ctx);
  auto entry = std::make_shared<SleepEntry>();
  entry->name = std::string(name);
  entry->interval = delay;
  entry->repeat = repeat;
  entry->task = std::move(task);
  // Copied first, because the call below moves the entry away.
  const std::string key = entry->name;
  hs.table.Set(key, std::move(entry));
  hs.Rebuild();
}

// An entry that a task clears during the walk is still advanced and may run in this call; one that
// a task adds gets its first dt in the next call.
void DelayScheduler::UpdateSleep(platform::Component& ctx, float dt) {
  const int id = ctx.GetInstanceID();
  auto found = S().sleeps.find(id);
  if (found == S().sleeps.end() || !found->second.snapshot) return;
  // The walk covers the entries as they were when the call began.
  const std::vector<std::shared_ptr<SleepEntry>> walk = *found->second.snapshot;
  bool removed = false;
  for (const auto& e : walk) {
    e->elapsed += dt;
    if (e->elapsed < e->interval) continue;
    // Subtracting keeps the surplus: interval 0.5 and dt 1.2 give one run and leave 0.7, so the
    // entry is due again on the next call.
    e->elapsed -= e->interval;
    if (e->repeat == -1 || e->count < e->repeat) {
      TaskFn run = e->task;
      if (run) run();
      // An empty callback counts as a run too.
      ++e->count;
    }
    // With repeat 3 the third run brings count to 3 and the entry leaves in the same call; -1
    // never gets here.
    if (e->repeat >= 0 && e->count >= e->repeat) {
      // Looked up afresh, because a task may have called Reset or Sleep, which can remove host
      // records.
      auto hs = S().sleeps.find(id);
      if (hs == S().sleeps.end()) continue;
      // Only this entry: a task may have replaced it under the same name.
      auto* current = hs->second.table.Find(e->name);
      if (current && *current == e) {
        hs->second.table.Erase(e->name);
        removed = true;
      }
    }
  }
  if (removed) {
    auto hs = S().sleeps.find(id);
    if (hs != S().sleeps.end()) hs->second.Rebuild();
  }
}

void DelayScheduler::ClearSleep(platform::Component& ctx, std::string_view name) {
  auto hs = S().sleeps.find(ctx.GetInstanceID());
  if (hs == S().sleeps.end()) return;
  if (hs->second.table.Erase(std::string(name))) hs->second.Rebuild();
}

void DelayScheduler::ClearAllSleep(platform::Component& ctx) {
  auto hs = S().sleeps.find(ctx.GetInstanceID());
  if (hs == S().sleeps.end()) return;
  hs->second.table.Clear();
  hs->second.Rebuild();
}

std::vector<SleepEntry> DelayScheduler::SleepEntries(const platform::Component& ctx) {
  std::vector<SleepEntry> out;
  auto hs = S().sleeps.find(ctx.GetInstanceID());
  if (hs == S().sleeps.end()) return out;
  for (const auto& kv : hs->second.table) out.push_back(*kv.second);
  return out;
}

// Extending keeps the old reset time: a 10 s wait extended by 5 s after 4 s has 15 - 4 = 11 s
// left. An unknown type is set anew even without reset.
void DelayScheduler::Wait(std::string_view type, float dt, bool reset) {
  auto& waits = S().waits;
  auto it = waits.find(type);
  if (!reset && it != waits.end()) {
    it->second += dt;
    return;
  }
  waits[std::string(type)] = dt;
  waits[ResetKey(type)] = platform::Time::time();
}

platform::Promise<void> DelayScheduler::DoWait(std::string_view type) {
  platform::Promise<void> done;
  auto& waits = S().waits;
  auto length = waits.find(type);
  auto resetAt = waits.find(ResetKey(type));
  float remaining = 0;
  if (length != waits.end() && resetAt != waits.end()) {
    remaining = length->second - (platform::Time::time() - resetAt->second);
  }
  // Also covers a type that was never set, for which remaining stays 0. Otherwise each call starts
  // a countdown of its own.
  if (remaining < 0.000001f) {
    done.Resolve();
    return done;
  }
  platform::Component* host = Host("DoWait");
  if (!host || !platform::StartTask(*host, Countdown(std::string(type), remaining, done))) {
    // Nothing can count down: let the caller go on rather than wait for ever.
    done.Resolve();
  }
  return done;
}

float DelayScheduler::WaitLength(std::string_view type) {
  auto it = S().waits.find(type);
  return it == S().waits.end() ? 0.0f : it->second;
}

void DelayScheduler::Reset() {
  State& s = S();
  // Moved out first, so runs that release their names while being stopped do not change the map
  // being walked.
  auto named = std::move(s.named);
  s.named.clear();
  for (auto& kv : named) Stop(kv.second.handle);
  s.host.Reset();
  s.waits.clear();
  s.sleeps.clear();
}

}  // namespace frame
