/*
 * Runs coroutine tasks across frames. Resume runs a coroutine to its next suspension; AfterResume
 * then kills it or parks it according to its wait. ResumeFrameWaits merges polled, due and
 * signalled entries in id order, which is start order, while ResumeEndOfFrame serves a list of its
 * own. Parked entries hold a slot and a suspension number instead of a pointer, so stale ones can
 * be recognised and skipped. Kill leaves the record allocated for Sweep, which waits until
 * passDepth_ is zero because callers up the stack may still refer to it.
 */
#include "platform/core/task.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {

void Task::promise_type::unhandled_exception() {
  try {
    // Rethrowing recovers the exception's type. Once this function returns, the coroutine reaches
    // its final suspension, so AfterResume sees done() and kills the task.
    throw;
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Exception(std::string_view("unknown exception in task"));
  }
}

namespace detail {

std::int64_t FrameNow() {
  return Engine::Current().time().frameCount;
}
bool InEndOfFramePhase();
double GameNow() {
  return Engine::Current().time().time;
}
double RealNow() {
  return Engine::Current().time().realtimeSinceStartup;
}

}  // namespace detail

namespace {
// True while ResumeEndOfFrame runs. EndOfFrame reads it so that a task awaiting it again inside
// that phase waits for the next frame's phase.
bool gInEndOfFrame = false;
// During a frame pass: a task parked behind the pass's cursor, so the next polled list needs sorting.
bool gOutOfTurn = false;
}  // namespace

bool detail::InEndOfFramePhase() {
  return gInEndOfFrame;
}

bool TaskHandle::IsRunning() const {
  // Id 0 is the empty handle. The HasCurrent test lets a handle be queried when there is no
  // engine.
  return id_ != 0 && Engine::HasCurrent() && Engine::Current().tasks().IsRunning(id_);
}

void TaskHandle::Stop() const {
  if (id_ != 0 && Engine::HasCurrent()) Engine::Current().tasks().Stop(id_);
}

TaskHandle StartTask(Component& host, Task task) {
  return Engine::Current().tasks().Start(host, std::move(task));
}
void StopTask(TaskHandle handle) {
  handle.Stop();
}
void StopAllTasks(Component& host) {
  Engine::Current().tasks().StopAll(host);
}

// Wakers keep a weak_ptr to self_, so once the scheduler is destroyed their lock() fails and the
// call does nothing.
TaskScheduler::TaskScheduler() : self_(std::make_shared<TaskScheduler*>(this)) {}

TaskScheduler::~TaskScheduler() {
  StopEverything();
}

TaskScheduler::Waker TaskScheduler::WakerFor(TaskRecord& r) const {
  // Tells Park to leave this signal wait out of the polled list. Resume gave waitSeq its value
  // before the coroutine ran, so the waker matches the suspension now in progress.
  r.wakes = true;
  Waker w;
  w.scheduler_ = self_;
  w.id_ = r.id;
  w.seq_ = r.waitSeq;
  w.slot_ = r.slot;
  return w;
}

void TaskScheduler::Waker::operator()() const {
  if (auto s = scheduler_.lock()) (*s)->Wake(Entry{id_, seq_, slot_});
}

TaskScheduler::Waker detail::WakerFor(TaskRecord& r) {
  return Engine::Current().tasks().WakerFor(r);
}

TaskHandle TaskScheduler::Start(Component& host, Task task) {
  if (!task.Valid()) return {};
  if (!host.IsAlive() || !host.gameObject().activeInHierarchy()) {
    Log::Warning("task not started: host '" + host.name() + "' is inactive or destroyed");
    return {};
  }
  auto rec = std::make_unique<TaskRecord>();
  rec->id = nextId_++;
  rec->host = Ref<Component>(&host);
  rec->hostPtr = &host;
  // The record takes over the coroutine frame here, and Kill destroys it later. The promise needs
  // its record pointer before the first Resume, because the awaitables dereference it when they
  // suspend.
  rec->handle = task.Release();
  rec->handle.promise().record = rec.get();
  TaskRecord* r = rec.get();
  if (freeSlots_.empty()) {
    r->slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::move(rec));
  } else {
    r->slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[r->slot] = std::move(rec);
  }
  byId_.emplace(r->id, r);
  byHost_[&host].push_back(r->id);
  // Copied before Resume: a task that finishes in its first step may already be swept, leaving r
  // dangling.
  std::uint64_t id = r->id;
  Resume(*r);
  return TaskHandle(id);
}

TaskRecord* TaskScheduler::Find(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

bool TaskScheduler::IsRunning(std::uint64_t id) const {
  TaskRecord* r = Find(id);
  return r && !r->finished && !r->stopRequested;
}

void TaskScheduler::Stop(std::uint64_t id) {
  TaskRecord* r = Find(id);
  if (!r || r->finished) return;
  if (r->running) {
    r->stopRequested = true;  // takes effect when it next suspends
    return;
  }
  Kill(*r);
}

void TaskScheduler::StopAll(const Component& host) {
  auto it = byHost_.find(&host);
  if (it == byHost_.end()) return;
  // Copy first: killing a task runs destructors that may start or stop others.
  std::vector<std::uint64_t> ids = it->second;
  // Stop looks the id up again, so ids already ended by an earlier kill in this loop are ignored.
  for (auto id : ids) Stop(id);
}

void TaskScheduler::StopEverything() {
  std::vector<std::uint64_t> ids;
  ids.reserve(byId_.size());
  for (const auto& [id, r] : byId_) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  for (auto id : ids) {
    // Looked up anew for each id, since an earlier Kill can finish or sweep other records.
    TaskRecord* r = Find(id);
    if (r && !r->finished) Kill(*r);
  }
  byId_.clear();
  slots_.clear();
  freeSlots_.clear();
  byHost_.clear();
  finished_.clear();
  polled_.clear();
  polledLate_.clear();
  gameTimers_.clear();
  realTimers_.clear();
  woken_.clear();
  endOfFrame_.clear();
  lateInPass_.clear();
  nextPolled_.clear();
}

void TaskScheduler::Kill(TaskRecord& r) {
  if (r.finished) return;
  // Set before the frame is destroyed: destructors in the frame may call Stop on this same task,
  // which then returns early.
  r.finished = true;
  finished_.push_back(r.id);
  Task::Handle h = std::exchange(r.handle, {});
  if (h) h.destroy();
  // Tasks waiting for this one go on.
  auto waiters = std::move(r.waiters);
  for (auto w : waiters) {
    TaskRecord* wr = Find(w);
    // The waiter continues right here, within the same pass, whether this task ended by itself or
    // was stopped. One that was itself stopped meanwhile is skipped.
    if (wr && !wr->finished && !wr->running && wr->wait == WaitKind::Task) Resume(*wr);
  }
  // Records can be freed only when no pass or coroutine is on the stack; otherwise the sweep is
  // left to a later call.
  if (passDepth_ == 0 && current_ == nullptr) Sweep();
}

void TaskScheduler::Resume(TaskRecord& r) {
  if (r.finished || r.running || !r.handle) return;
  // Resumes nest, as when a running task starts another, so the outer task must be put back as
  // current afterwards.
  TaskRecord* prev = current_;
  current_ = &r;
  r.running = true;
  r.wait = WaitKind::None;
  if (r.condition) r.condition = nullptr;
  if (r.signal) r.signal.reset();
  r.wakes = false;
  // Makes entries from the previous suspension stale. If a timer was filed under number 7 and the
  // task now runs under 8, Live rejects that timer when it comes due.
  r.waitSeq = nextSeq_++;
  ++passDepth_;
  r.handle.resume();
  --passDepth_;
  r.running = false;
  current_ = prev;
  AfterResume(r);
}

void TaskScheduler::AfterResume(TaskRecord& r) {
  if (r.handle && r.handle.done()) {
    Kill(r);
    return;
  }
  // A Stop made while the task was running takes effect here, before the new wait is parked.
  if (r.stopRequested) {
    Kill(r);
    return;
  }
  if (r.finished) return;
  if (r.wait == WaitKind::NextFrame) {
    ParkPolled(r);  // the usual case, without the general filing
    return;
  }
  Park(r);
}

// Parked in start order while the frame pass runs; otherwise merged in at the next pass.
inline void TaskScheduler::ParkPolled(const TaskRecord& r) {
  if (inFramePass_ && r.id < passLimit_) {
    // Happens when a finished task resumes an earlier waiter: with the cursor at 6, waiter 3 parks
    // behind it and nextPolled_ may lose its order.
    if (r.id < cursor_) gOutOfTurn = true;
    nextPolled_.push_back(Entry{r.id, r.waitSeq, r.slot});
  } else {
    polledLate_.push_back(Entry{r.id, r.waitSeq, r.slot});
  }
}

void TaskScheduler::Park(TaskRecord& r) {
  Entry e{r.id, r.waitSeq, r.slot};
  switch (r.wait) {
    case WaitKind::NextFrame:
    case WaitKind::Until:
    case WaitKind::While:
      ParkPolled(r);
      break;
    case WaitKind::Signal:
      // Without a waker the flag must be polled. If the flag is already set, the task may get both
      // a woken and a polled entry; the pass drops the duplicate.
      if (!r.wakes || (r.signal && *r.signal)) ParkPolled(r);
      break;
    case WaitKind::GameSeconds:
      gameTimers_.push_back({r.until, r.id, r.waitSeq, r.slot});
      std::push_heap(gameTimers_.begin(), gameTimers_.end(), std::greater<>());
      // Timers of stopped tasks stay in the heap until due. This bounds them: with 10 records, the
      // heap is compacted once it holds more than 84 timers.
      if (gameTimers_.size() > 2 * byId_.size() + 64) CompactTimers(gameTimers_);
      break;
    case WaitKind::RealSeconds:
      realTimers_.push_back({r.until, r.id, r.waitSeq, r.slot});
      std::push_heap(realTimers_.begin(), realTimers_.end(), std::greater<>());
      if (realTimers_.size() > 2 * byId_.size() + 64) CompactTimers(realTimers_);
      break;
    case WaitKind::EndOfFrame:
      endOfFrame_.push_back(e);
      break;
    case WaitKind::None:
    case WaitKind::Task:
      break;  // a task wait is woken by the task it waits for
  }
}

TaskRecord* TaskScheduler::Live(const Entry& e) const {
  if (e.slot >= slots_.size()) return nullptr;
  TaskRecord* r = slots_[e.slot].get();
  // Suspension numbers are never reused, so a matching one names the same task and wait.
  if (!r || r->waitSeq != e.seq || r->finished || r->running) return nullptr;
  return r;
}

void TaskScheduler::Wake(const Entry& e) {
  if (e.slot >= slots_.size()) return;
  TaskRecord* r = slots_[e.slot].get();
  // Unlike Live, this accepts a running task, so a signal set while the coroutine is still
  // suspending is not lost.
  if (!r || r->id != e.id || r->finished || r->waitSeq != e.seq || r->wait != WaitKind::Signal) return;
  Candidate(e);
}

// A task that became ready: in this pass when the pass has not reached it yet, else in the next.
void TaskScheduler::Candidate(Entry e) {
  // With the cursor at 4 and the limit at 10, task 7 joins this pass, while tasks 3 and 12 wait
  // for the next.
  if (inFramePass_ && e.id > cursor_ && e.id < passLimit_) {
    lateInPass_.push_back(e);
    std::push_heap(lateInPass_.begin(), lateInPass_.end(),
                   [](const Entry& a, const Entry& b) { return a.id > b.id; });
    return;
  }
  woken_.push_back(e);
}

void TaskScheduler::PopDue(TimerQueue& q, double now, std::vector<Entry>& out) {
  // The small tolerance keeps floating-point rounding from delaying a wake by a frame. Ready uses
  // the same one, so both agree on when a time is due.
  while (!q.empty() && now + 1e-9 >= q.front().until) {
    std::pop_heap(q.begin(), q.end(), std::greater<>());
    out.push_back({q.back().id, q.back().seq, q.back().slot});
    q.pop_back();
  }
}

void TaskScheduler::CompactTimers(TimerQueue& q) {
  std::erase_if(q, [this](const Timer& t) { return !Live(Entry{t.id, t.seq, t.slot}); });
  // Erasing from the middle breaks the heap order, which push_heap and pop_heap rely on.
  std::make_heap(q.begin(), q.end(), std::greater<>());
}

bool TaskScheduler::Ready(const TaskRecord& r, const TimeState& t) {
  // Even a wait of zero seconds lasts until the next frame. PromiseAwaiter stores the frame before
  // the current one, so a promise awaited in frame 20 stores 19 and may resume in 20.
  bool later = t.frameCount > r.frame;
  switch (r.wait) {
    case WaitKind::NextFrame:
      return later;
    case WaitKind::GameSeconds:
      return later && t.time + 1e-9 >= r.until;
    case WaitKind::RealSeconds:
      return later && t.realtimeSinceStartup + 1e-9 >= r.until;
    case WaitKind::Until:
      return later && r.condition && r.condition();
    case WaitKind::While:
      return later && r.condition && !r.condition();
    case WaitKind::Signal:
      return later && r.signal && *r.signal;
    case WaitKind::None:
    case WaitKind::EndOfFrame:
    case WaitKind::Task:
      return false;
  }
  return false;
}

namespace {
bool HostUsable(const TaskRecord& r) {
  Component* c = r.host.Get();
  return c && c->gameObject().activeInHierarchy();
}
bool ById(const auto& a, const auto& b) {
  // The seq tie-break puts identical entries side by side, which is what the duplicate test in the
  // frame pass depends on.
  return a.id != b.id ? a.id < b.id : a.seq < b.seq;
}
}  // namespace

void TaskScheduler::ResumeFrameWaits() {
  const TimeState& t = Engine::Current().time();
  // This pass's candidates in start order: the polled waits, then the timers that are due and the
  // tasks woken since the last pass merged in.
  std::vector<Entry> extra = std::move(woken_);
  woken_.clear();
  PopDue(gameTimers_, t.time, extra);
  PopDue(realTimers_, t.realtimeSinceStartup, extra);
  extra.insert(extra.end(), polledLate_.begin(), polledLate_.end());
  polledLate_.clear();
  std::sort(extra.begin(), extra.end(), ById<Entry, Entry>);
  batch_.clear();
  if (extra.empty()) {
    batch_.swap(polled_);  // the usual frame: only the polled waits
  } else {
    batch_.reserve(polled_.size() + extra.size());
    std::merge(polled_.begin(), polled_.end(), extra.begin(), extra.end(), std::back_inserter(batch_),
               ById<Entry, Entry>);
  }
  polled_.clear();
  nextPolled_.clear();

  ++passDepth_;
  inFramePass_ = true;
  gOutOfTurn = false;
  // Tasks started from here on get ids at or above this limit, so they are not resumed by this
  // pass's candidates.
  passLimit_ = nextId_;
  cursor_ = 0;
  auto laterFirst = [](const Entry& a, const Entry& b) { return a.id > b.id; };
  std::size_t i = 0;
  std::uint64_t lastId = 0, lastSeq = 0;
  bool any = false;
  for (;;) {
    Entry e;
    // Takes the smaller id of the two sources. If task 2 wakes task 7 while 5 and 9 remain in the
    // batch, the order is 5, 7, 9.
    if (!lateInPass_.empty() && (i >= batch_.size() || lateInPass_.front().id < batch_[i].id)) {
      std::pop_heap(lateInPass_.begin(), lateInPass_.end(), laterFirst);
      e = lateInPass_.back();
      lateInPass_.pop_back();
    } else if (i < batch_.size()) {
      e = batch_[i++];
    } else {
      break;
    }
    if (any && e.id == lastId && e.seq == lastSeq) continue;  // woken twice
    any = true;
    lastId = e.id;
    lastSeq = e.seq;
    cursor_ = e.id;
    TaskRecord* r = Live(e);
    if (!r) continue;
    if (!HostUsable(*r)) {
      // An inactive host ends the task instead of pausing it; reactivating the object does not
      // bring it back.
      Kill(*r);
      continue;
    }
    bool ready = false;
    try {
      ready = r->wait == WaitKind::NextFrame ? t.frameCount > r->frame : Ready(*r, t);
    } catch (const std::exception& ex) {
      Log::Exception(ex);  // a throwing condition ends its task
      Kill(*r);
      continue;
    }
    if (ready) {
      Resume(*r);
      continue;
    }
    // Not yet: back where it waits.
    switch (r->wait) {
      // PopDue has already taken this timer off its heap, so it must be filed again. This occurs
      // when the time is due but the frame has not advanced since the suspension.
      case WaitKind::GameSeconds:
      case WaitKind::RealSeconds:
        inFramePass_ = false;
        Park(*r);
        inFramePass_ = true;
        break;
      case WaitKind::Signal:
        if (r->wakes && !(r->signal && *r->signal)) break;  // its setter wakes it
        nextPolled_.push_back(e);
        break;
      default:
        // The task was not resumed, so its suspension number is unchanged and the same entry
        // remains valid.
        nextPolled_.push_back(e);
        break;
    }
  }
  inFramePass_ = false;
  --passDepth_;
  // Tasks resumed out of turn during the pass (a finished task's waiters) may have parked ahead.
  if (gOutOfTurn && !std::is_sorted(nextPolled_.begin(), nextPolled_.end(), ById<Entry, Entry>))
    std::sort(nextPolled_.begin(), nextPolled_.end(), ById<Entry, Entry>);
  polled_.swap(nextPolled_);
  nextPolled_.clear();
  Sweep();
}

void TaskScheduler::ResumeEndOfFrame() {
  gInEndOfFrame = true;
  ++passDepth_;
  std::int64_t now = Engine::Current().time().frameCount;
  // Taken out of the member first, so tasks that await the end of frame again during the loop are
  // added to a fresh list.
  std::vector<Entry> waiting = std::move(endOfFrame_);
  endOfFrame_.clear();
  std::sort(waiting.begin(), waiting.end(), ById<Entry, Entry>);
  for (const Entry& e : waiting) {
    TaskRecord* r = Live(e);
    if (!r || r->wait != WaitKind::EndOfFrame) continue;
    if (!HostUsable(*r)) {
      Kill(*r);
      continue;
    }
    // A wait begun before this phase in frame 10 stored 10 and resumes now; one begun inside the
    // phase stored 11 and resumes at the end of frame 11.
    if (now >= r->frame) {
      Resume(*r);
    } else {
      endOfFrame_.push_back(e);
    }
  }
  --passDepth_;
  gInEndOfFrame = false;
  Sweep();
}

void TaskScheduler::Sweep() {
  if (finished_.empty() || passDepth_ != 0) return;
  std::vector<std::uint64_t> done = std::move(finished_);
  finished_.clear();
  for (auto id : done) {
    auto it = byId_.find(id);
    if (it == byId_.end()) continue;
    TaskRecord* r = it->second;
    // The host may be destroyed by now, so hostPtr serves purely as a map key and is not
    // dereferenced.
    if (auto h = byHost_.find(r->hostPtr); h != byHost_.end()) {
      std::erase(h->second, id);
      if (h->second.empty()) byHost_.erase(h);
    }
    byId_.erase(it);
    // Read before the reset, which frees the record r points to.
    const std::uint32_t slot = r->slot;
    slots_[slot].reset();
    freeSlots_.push_back(slot);
  }
}

bool TaskAwaiter::await_suspend(Task::Handle h) {
  TaskRecord& parent = detail::SuspendingRecord(h);
  Component* host = parent.host.Get();
  if (!host) return false;
  TaskScheduler& s = Engine::Current().tasks();
  TaskHandle child = s.Start(*host, std::move(task));
  TaskRecord* cr = s.Find(child.id());
  // Returning false resumes the parent immediately. This also covers a refused start: the empty
  // handle has id 0, which Find does not know because ids begin at 1.
  if (!cr || cr->finished) return false;  // finished in its first step: go on at once
  parent.wait = WaitKind::Task;
  parent.waitTask = child.id();
  // Kill on the child reads this list to resume the parent; nothing else wakes a task wait.
  cr->waiters.push_back(parent.id);
  return true;
}

bool TaskHandleAwaiter::await_suspend(Task::Handle h) const {
  TaskRecord& parent = detail::SuspendingRecord(h);
  TaskScheduler& s = Engine::Current().tasks();
  TaskRecord* cr = s.Find(handle.id());
  // The task may have ended already; it would never go through its waiters again, so the parent
  // must not suspend.
  if (!cr || cr->finished) return false;
  parent.wait = WaitKind::Task;
  parent.waitTask = handle.id();
  cr->waiters.push_back(parent.id);
  return true;
}

}  // namespace platform
