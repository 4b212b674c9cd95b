/*
 * Runs callbacks on two clocks: deltaTickDic follows game time through DoUpdate, and tickDict
 * follows unscaled time through DoFixUpdate. The fields deltaTime and unscaledTime hold absolute
 * clock readings from the latest update, not frame lengths, and new timers are scheduled from
 * them. One counter numbers both tables, so callers use an id without saying which clock it
 * belongs to.
 */
#include "reward/core/timer_manager.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"

namespace reward {

// Held around insertion into and erasure from tickDict; deltaTickDicLocker does the same for
// deltaTickDic.
std::mutex TimerManager::locker;
std::mutex TimerManager::deltaTickDicLocker;

namespace {
std::unique_ptr<TimerManager>& Slot() {
  static auto* slot = new std::unique_ptr<TimerManager>();
  static platform::ResetOnUse reset;
  reset.Use([] { TimerManager::Reset(); });
  return *slot;
}
float GameTime() {
  return platform::Engine::HasCurrent() ? platform::Time::time() : 0.0f;
}
float UnscaledTime() {
  return platform::Engine::HasCurrent() ? platform::Time::unscaledTime() : 0.0f;
}
std::string Num(float v) {
  return std::to_string(v);
}
}  // namespace

TimerManager& TimerManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<TimerManager>();
  return *slot;
}

// Destroys the manager with all its timers, so references from Instance dangle afterwards.
void TimerManager::Reset() {
  Slot().reset();
}

std::int32_t TimerManager::CallActionDelta(std::function<void()> func, float interval, std::int32_t count,
                                           float start) {
  if (interval < 0 || count < 0) {
    platform::Log::Error("TimerManager: rejected game-time timer, interval " + Num(interval) + ", count " +
                         std::to_string(count));
    return 0;
  }
  // Raised before use, so after Init the first id is 1 and 0 can mean a rejected timer.
  const std::int32_t id = ++timerid;
  // A start of 0 means one interval: at time 10 with interval 2 the first run is due at 12, while
  // a start of 5 makes it 15.
  Tick t{id, (start == 0 ? interval : start) + deltaTime, count, interval, std::move(func)};
  std::lock_guard<std::mutex> guard(deltaTickDicLocker);
  deltaTickDic.emplace(id, std::move(t));
  return id;
}

std::int32_t TimerManager::CallActionDelay(std::function<void()> func, float interval, std::int32_t count,
                                           float start) {
  // Filled in before the check, so the log shows the start actually used.
  if (start == 0) start = interval;
  if (interval < 0 || count < 0 || start < 0) {
    platform::Log::Error("TimerManager: rejected timer, interval " + Num(interval) + ", count " +
                         std::to_string(count) + ", start " + Num(start));
    return 0;
  }
  const std::int32_t id = ++timerid;
  Tick t{id, start + unscaledTime, count, interval, std::move(func)};
  std::lock_guard<std::mutex> guard(locker);
  tickDict.emplace(id, std::move(t));
  return id;
}

// Walks a copy of the ids, since callbacks may change the table; a timer added during the pass
// waits for the next one. The lock is not held over callbacks, because one that adds or deletes a
// timer takes the same mutex and would deadlock.
void TimerManager::Pass(Table& table, std::mutex& lock, float now, std::vector<std::int32_t>& snapshot,
                        std::vector<std::int32_t>& removals) {
  if (table.empty()) return;
  removals.clear();
  snapshot.clear();
  for (const auto& entry : table) snapshot.push_back(entry.first);
  for (std::int32_t id : snapshot) {
    auto it = table.find(id);
    if (it == table.end() || it->second.pause || it->second.start > now) continue;
    // The callback may add or delete timers; the entry is looked up again afterwards.
    std::function<void()> callback = it->second.cbfunc;
    // The copied function outlives its entry if the callback deletes its own timer. Catching
    // exceptions lets the remaining timers run, and a failed run still counts.
    try {
      if (callback) callback();
    } catch (const std::exception& e) {
      platform::Log::Error(std::string("TimerManager: callback failed: ") + e.what() + " | ");
    } catch (...) {
      platform::Log::Error("TimerManager: callback failed | ");
    }
    it = table.find(id);
    if (it == table.end()) continue;
    Tick& t = it->second;
    // Read before the decrement, because 0 means endless: a count of 2 runs, drops to 1, runs
    // again and is removed.
    const bool last = t.count == 1;
    if (t.count != 0) t.count -= 1;  // an endless timer stays at 0 rather than counting down forever
    // Counted from now, so missed runs are not made up: due at 10 with interval 2 but reached at
    // 13, it is next due at 15.
    t.start = now + t.interval;
    if (last) removals.push_back(id);
  }
  // Finished timers stay until here, so later callbacks in the same pass still find them, with
  // RunsLeft at 0.
  for (std::int32_t id : removals) {
    std::lock_guard<std::mutex> guard(lock);
    table.erase(id);
  }
}

void TimerManager::DoUpdate() {
  deltaTime = GameTime();
  Pass(deltaTickDic, deltaTickDicLocker, deltaTime, templistInUpdate, dellistInUpdate);
}

void TimerManager::DoFixUpdate() {
  unscaledTime = UnscaledTime();
  Pass(tickDict, locker, unscaledTime, tempListInFixedUpdate, delListInFixedUpdate);
}

// The pointer leads into the table and is valid only until that timer is deleted.
const Tick* TimerManager::FindTick(std::int32_t tid) const {
  if (auto it = tickDict.find(tid); it != tickDict.end()) return &it->second;
  if (auto it = deltaTickDic.find(tid); it != deltaTickDic.end()) return &it->second;
  return nullptr;
}

Tick* TimerManager::FindTick(std::int32_t tid) {
  return const_cast<Tick*>(std::as_const(*this).FindTick(tid));
}

// The due time is left alone, so a timer that falls due while paused runs at the first pass after
// recovery.
void TimerManager::PauseTimer(std::int32_t tid) {
  if (Tick* t = FindTick(tid)) {
    t->pause = true;
  } else {
    platform::Log::Error("TimerManager: no timer " + std::to_string(tid));
  }
}

void TimerManager::RecoverTimer(std::int32_t tid) {
  if (Tick* t = FindTick(tid)) {
    t->pause = false;
  } else {
    platform::Log::Error("TimerManager: no timer to recover " + std::to_string(tid));
  }
}

// The flag shields a timer from CancelAllTime only; DeleteTimer still removes it.
void TimerManager::SetFixTimerStatus(std::int32_t tid, bool value) {
  if (Tick* t = FindTick(tid)) {
    t->fix = value;
  } else {
    platform::Log::Error("TimerManager: no timer " + std::to_string(tid));
  }
}

// An unknown id is ignored without a log line.
void TimerManager::DeleteTimer(std::int32_t tid) {
  if (tickDict.count(tid)) {
    std::lock_guard<std::mutex> guard(locker);
    tickDict.erase(tid);
  } else if (deltaTickDic.count(tid)) {
    std::lock_guard<std::mutex> guard(deltaTickDicLocker);
    deltaTickDic.erase(tid);
  }
}

std::optional<std::int32_t> TimerManager::RunsLeft(std::int32_t tid) const {
  if (const Tick* t = FindTick(tid)) return t->count;
  return std::nullopt;
}

bool TimerManager::ContainTimer(std::int32_t tid) const {
  return FindTick(tid) != nullptr;
}

void TimerManager::PauseAllTimer() {
  for (auto* table : {&tickDict, &deltaTickDic})
    for (auto& entry : *table) entry.second.pause = true;
}

void TimerManager::RecoverAllTimer() {
  for (auto* table : {&tickDict, &deltaTickDic})
    for (auto& entry : *table) entry.second.pause = false;
}

void TimerManager::CancelAllTime() {
  // Ids are collected first because DeleteTimer erases from the tables being walked.
  std::vector<std::int32_t> ids;
  for (auto* table : {&tickDict, &deltaTickDic})
    for (const auto& entry : *table)
      if (!entry.second.fix) ids.push_back(entry.first);
  for (std::int32_t id : ids) DeleteTimer(id);
}

// Refreshes both readings without running any timer, so timers added next are scheduled from the
// present.
void TimerManager::UpdateTimeStamp() {
  unscaledTime = UnscaledTime();
  deltaTime = GameTime();
}

bool TimerManager::Init() {
  timerid = 0;
  UpdateTimeStamp();
  return true;
}

}  // namespace reward
