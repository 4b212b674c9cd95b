#pragma once
// Coroutine tasks that resume across frames on a host component.
//
//   Task Blink(Ref<Image> img, int times) {          // parameters by value
//     for (int i = 0; i < times; ++i) {
//       co_await WaitForSeconds(0.5f);                // one co_await per statement
//       ...
//     }
//   }
//   TaskHandle h = StartTask(host, Blink(img, 3));    // the first step runs inside StartTask
//
// Write tasks as free functions or member functions taking parameters by value, never as capturing
// lambdas (the lambda object dies before the task does), and keep each co_await in a statement of
// its own (g++ 12 mishandles temporaries in larger expressions). For the same reason a condition
// for WaitUntil/WaitWhile is a named local, never a lambda written inside the co_await:
//   auto ready = [flag] { return *flag; };
//   co_await WaitUntil(ready);                        // g++ 12 destroys an inline lambda twice
//
// A task ends without resuming when its host is destroyed or its host's object becomes inactive,
// when stopped by handle, or with StopAllTasks(host). Stopping a task from inside itself takes
// effect at its next co_await. An exception escaping a task is logged and ends that task only.
// Resumption order within a phase is the order the tasks started.
//
// Waiting costs nothing in frames where the wait does not end: tasks waiting for seconds sit in
// queues ordered by their wake time (game time, so a change of the time scale moves their wake with
// the game clock), tasks waiting for a promise, a request or another task are woken by it, and
// tasks waiting for the end of the frame are listed for that phase only. Only tasks waiting for the
// next frame or for a condition are looked at every frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/promise.h"

namespace platform {

class Component;
class TaskScheduler;
struct TaskRecord;
struct TimeState;

class Task {
 public:
  struct promise_type {
    TaskRecord* record = nullptr;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Task() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  bool Valid() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }
  // True while the task has not finished or been stopped.
  bool IsRunning() const;
  void Stop() const;
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const TaskHandle&) const = default;

 private:
  std::uint64_t id_ = 0;
};

// Starts `task` on `host`. A host whose object is inactive cannot start tasks: the call logs a
// warning and returns an empty handle (the task is dropped without running).
TaskHandle StartTask(Component& host, Task task);
void StopTask(TaskHandle handle);
void StopAllTasks(Component& host);

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, While, Signal, Task };

struct TaskRecord {
  std::uint64_t id = 0;
  Ref<Component> host;
  const Component* hostPtr = nullptr;  // the host as started, for its index
  Task::Handle handle;
  WaitKind wait = WaitKind::None;
  std::int64_t frame = 0;  // frame of the suspension (next frame, end of frame)
  double until = 0;        // seconds waits
  std::function<bool()> condition;
  std::shared_ptr<bool> signal;  // set by a promise or request when it completes
  std::uint64_t waitTask = 0;
  std::uint64_t waitSeq = 0;  // one per suspension, unique: tells a wake-up for this wait from a stale one
  std::uint32_t slot = 0;     // where the scheduler keeps it
  bool wakes = false;         // whoever sets `signal` wakes the task: it is not looked at per frame
  std::vector<std::uint64_t> waiters;  // tasks awaiting this one
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

class TaskScheduler {
 public:
  TaskScheduler();
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  TaskHandle Start(Component& host, Task task);
  void Stop(std::uint64_t id);
  void StopAll(const Component& host);
  void StopEverything();
  bool IsRunning(std::uint64_t id) const;
  std::size_t Count() const { return byId_.size(); }

  // Frame phases: 5 resumes every wait but end-of-frame; 8 resumes end-of-frame waits.
  void ResumeFrameWaits();
  void ResumeEndOfFrame();

  // The task currently running (inside its coroutine), or null.
  TaskRecord* Current() const { return current_; }
  TaskRecord* Find(std::uint64_t id) const;

  // A wake-up for the current wait of `r`, for a promise or request callback to call once it has
  // set the task's signal. Harmless after the task or the scheduler has gone.
  class Waker {
   public:
    Waker() = default;
    void operator()() const;

   private:
    friend class TaskScheduler;
    std::weak_ptr<TaskScheduler*> scheduler_;
    std::uint64_t id_ = 0;
    std::uint64_t seq_ = 0;
    std::uint32_t slot_ = 0;
  };
  Waker WakerFor(TaskRecord& r) const;

 private:
  // A parked wait: the task (found by its slot, checked by its id and wait) in start order.
  struct Entry {
    std::uint64_t id;
    std::uint64_t seq;
    std::uint32_t slot;
  };
  struct Timer {
    double until;
    std::uint64_t id;
    std::uint64_t seq;
    std::uint32_t slot;
    bool operator>(const Timer& o) const { return until != o.until ? until > o.until : id > o.id; }
  };
  using TimerQueue = std::vector<Timer>;  // a min-heap by wake time

  static bool Ready(const TaskRecord& r, const TimeState& t);
  void Resume(TaskRecord& r);
  void AfterResume(TaskRecord& r);
  // Files a suspended task where its wait is looked at.
  void Park(TaskRecord& r);
  void ParkPolled(const TaskRecord& r);
  void Wake(const Entry& e);
  void Candidate(Entry e);
  void Kill(TaskRecord& r);
  void Sweep();
  TaskRecord* Live(const Entry& e) const;
  static void PopDue(TimerQueue& q, double now, std::vector<Entry>& out);
  void CompactTimers(TimerQueue& q);

  std::vector<std::unique_ptr<TaskRecord>> slots_;  // owns the records; freed slots are reused
  std::vector<std::uint32_t> freeSlots_;
  std::unordered_map<std::uint64_t, TaskRecord*> byId_;
  std::uint64_t nextSeq_ = 1;
  std::unordered_map<const Component*, std::vector<std::uint64_t>> byHost_;  // in start order
  std::vector<std::uint64_t> finished_;
  // Waits looked at every frame, in start order, and those parked outside a pass (any order).
  std::vector<Entry> polled_, polledLate_;
  TimerQueue gameTimers_, realTimers_;
  std::vector<Entry> woken_;  // signalled since the last pass
  std::vector<Entry> endOfFrame_;
  // The frame pass: its candidates in start order, tasks woken during it that come later in the
  // order, and the start of the next pass's polled list.
  std::vector<Entry> batch_;
  std::vector<Entry> lateInPass_;  // a min-heap by id
  std::vector<Entry> nextPolled_;
  bool inFramePass_ = false;
  std::uint64_t cursor_ = 0;     // the id the frame pass is at
  std::uint64_t passLimit_ = 0;  // tasks started during the pass wait for the next one
  std::shared_ptr<TaskScheduler*> self_;
  TaskRecord* current_ = nullptr;
  std::uint64_t nextId_ = 1;
  int passDepth_ = 0;
};

// ---- awaitables ----

namespace detail {
// A task always runs under the scheduler; a record is set before its first step.
inline TaskRecord& SuspendingRecord(std::coroutine_handle<Task::promise_type> h) {
  return *h.promise().record;
}
TaskScheduler::Waker WakerFor(TaskRecord& r);
std::int64_t FrameNow();
bool InEndOfFramePhase();
double GameNow();
double RealNow();
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const {
    TaskRecord& r = detail::SuspendingRecord(h);
    r.wait = WaitKind::NextFrame;
    r.frame = detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const {
    TaskRecord& r = detail::SuspendingRecord(h);
    r.wait = WaitKind::EndOfFrame;
    r.frame = detail::FrameNow() + (detail::InEndOfFramePhase() ? 1 : 0);
  }
  void await_resume() const noexcept {}
};

// Game-time seconds (scaled by the time scale). Resumes no earlier than the next frame.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const {
    TaskRecord& r = detail::SuspendingRecord(h);
    r.wait = WaitKind::GameSeconds;
    r.frame = detail::FrameNow();
    r.until = detail::GameNow() + seconds;
  }
  void await_resume() const noexcept {}
};

// Real seconds, independent of the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const {
    TaskRecord& r = detail::SuspendingRecord(h);
    r.wait = WaitKind::RealSeconds;
    r.frame = detail::FrameNow();
    r.until = detail::RealNow() + seconds;
  }
  void await_resume() const noexcept {}
};

// Checked in each frame's task phase from the next frame on.
struct WaitUntil {
  std::function<bool()> condition;
  template <class F>
  requires std::is_lvalue_reference_v<F>
  explicit WaitUntil(F&& c) : condition(c) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) {
    TaskRecord& r = detail::SuspendingRecord(h);
    r.wait = WaitKind::Until;
    r.frame = detail::FrameNow();
    r.condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> condition;
  template <class F>
  requires std::is_lvalue_reference_v<F>
  explicit WaitWhile(F&& c) : condition(c) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) {
    TaskRecord& r = detail::SuspendingRecord(h);
    r.wait = WaitKind::While;
    r.frame = detail::FrameNow();
    r.condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};

// Waits for a signal flag that something else sets. Resumes in the task phase after the flag is
// set; the flag is looked at every frame (promises and requests wake their tasks instead).
struct WaitSignal {
  std::shared_ptr<bool> flag;
  bool await_ready() const noexcept { return flag && *flag; }
  void await_suspend(Task::Handle h) const {
    TaskRecord& r = detail::SuspendingRecord(h);
    r.wait = WaitKind::Signal;
    r.frame = detail::FrameNow();
    r.signal = flag;
  }
  void await_resume() const noexcept {}
};

// co_await promise: resumes in the task phase after the promise settles (at once when it already
// has); yields the value, or rethrows the rejection inside the task.
template <class T>
struct PromiseAwaiter {
  Promise<T> promise;
  bool await_ready() const noexcept { return !promise.IsPending(); }
  void await_suspend(Task::Handle h) const {
    TaskRecord& r = detail::SuspendingRecord(h);
    auto flag = std::make_shared<bool>(false);
    r.wait = WaitKind::Signal;
    r.frame = detail::FrameNow() - 1;  // may resume in the same frame's task phase
    r.signal = flag;
    promise.OnSettle([flag, wake = detail::WakerFor(r)](const Promise<T>&) {
      *flag = true;
      wake();
    });
  }
  auto await_resume() const {
    if (promise.IsRejected()) std::rethrow_exception(promise.Error());
    if constexpr (!std::is_void_v<T>) return promise.Value();
  }
};

template <class T>
PromiseAwaiter<T> operator co_await(Promise<T> p) {
  return PromiseAwaiter<T>{std::move(p)};
}

// co_await on another task: starts it on the same host and resumes when it ends (at once, in the
// same pass, when it ends).
struct TaskAwaiter {
  Task task;
  std::uint64_t started = 0;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};
inline TaskAwaiter operator co_await(Task&& t) {
  return TaskAwaiter{std::move(t)};
}

// co_await on a running task's handle: resumes when it ends.
struct TaskHandleAwaiter {
  TaskHandle handle;
  bool await_ready() const noexcept { return !handle.IsRunning(); }
  bool await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};
inline TaskHandleAwaiter operator co_await(TaskHandle t) {
  return TaskHandleAwaiter{t};
}

}  // namespace platform
