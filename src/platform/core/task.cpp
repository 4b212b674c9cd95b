#include "platform/core/task.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {

void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Exception(std::string_view("unknown exception in task"));
  }
}

namespace detail {

TaskRecord& SuspendingRecord(std::coroutine_handle<Task::promise_type> h) {
  TaskRecord* r = h.promise().record;
  // A task always runs under the scheduler; a record is set before its first step.
  return *r;
}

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
bool gInEndOfFrame = false;
}

bool detail::InEndOfFramePhase() {
  return gInEndOfFrame;
}

bool TaskHandle::IsRunning() const {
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

TaskScheduler::~TaskScheduler() {
  StopEverything();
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
  rec->handle = task.Release();
  rec->handle.promise().record = rec.get();
  TaskRecord* r = rec.get();
  records_.push_back(std::move(rec));
  byId_[r->id] = r;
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
  // Collect first: killing a task runs destructors that may start or stop others.
  std::vector<std::uint64_t> ids;
  for (const auto& r : records_) {
    if (!r->finished && r->host.Get() == &host) ids.push_back(r->id);
  }
  // A destroyed host no longer resolves through its handle; match by slot as well.
  for (const auto& r : records_) {
    if (!r->finished && r->host.Slot() == host.HandleSlot() && host.HandleSlot() != 0 &&
        std::find(ids.begin(), ids.end(), r->id) == ids.end())
      ids.push_back(r->id);
  }
  for (auto id : ids) Stop(id);
}

void TaskScheduler::StopEverything() {
  std::vector<std::uint64_t> ids;
  for (const auto& r : records_) ids.push_back(r->id);
  for (auto id : ids) {
    TaskRecord* r = Find(id);
    if (r && !r->finished) Kill(*r);
  }
  records_.clear();
  byId_.clear();
}

void TaskScheduler::Kill(TaskRecord& r) {
  if (r.finished) return;
  r.finished = true;
  dirty_ = true;
  Task::Handle h = std::exchange(r.handle, {});
  if (h) h.destroy();
  // Tasks waiting for this one go on.
  auto waiters = std::move(r.waiters);
  for (auto w : waiters) {
    TaskRecord* wr = Find(w);
    if (wr && !wr->finished && !wr->running && wr->wait == WaitKind::Task) Resume(*wr);
  }
  if (passDepth_ == 0 && current_ == nullptr) Sweep();
}

void TaskScheduler::Resume(TaskRecord& r) {
  if (r.finished || r.running || !r.handle) return;
  TaskRecord* prev = current_;
  current_ = &r;
  r.running = true;
  r.wait = WaitKind::None;
  r.condition = nullptr;
  r.signal.reset();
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
  if (r.stopRequested) Kill(r);
}

bool TaskScheduler::Ready(const TaskRecord& r) const {
  const TimeState& t = Engine::Current().time();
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
}  // namespace

void TaskScheduler::ResumeFrameWaits() {
  ++passDepth_;
  std::size_t n = records_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TaskRecord& r = *records_[i];
    if (r.finished || r.running) continue;
    if (!HostUsable(r)) {
      Kill(r);
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(r);
    } catch (const std::exception& e) {
      Log::Exception(e);  // a throwing condition ends its task
      Kill(r);
      continue;
    }
    if (ready) Resume(r);
  }
  --passDepth_;
  Sweep();
}

void TaskScheduler::ResumeEndOfFrame() {
  gInEndOfFrame = true;
  ++passDepth_;
  std::int64_t now = Engine::Current().time().frameCount;
  std::size_t n = records_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TaskRecord& r = *records_[i];
    if (r.finished || r.running || r.wait != WaitKind::EndOfFrame) continue;
    if (!HostUsable(r)) {
      Kill(r);
      continue;
    }
    if (now >= r.frame) Resume(r);
  }
  --passDepth_;
  gInEndOfFrame = false;
  Sweep();
}

void TaskScheduler::Sweep() {
  if (!dirty_ || passDepth_ != 0) return;
  dirty_ = false;
  for (const auto& r : records_) {
    if (r->finished) byId_.erase(r->id);
  }
  records_.erase(std::remove_if(records_.begin(), records_.end(), [](const auto& r) { return r->finished; }),
                 records_.end());
}

bool TaskAwaiter::await_suspend(Task::Handle h) {
  TaskRecord& parent = detail::SuspendingRecord(h);
  Component* host = parent.host.Get();
  if (!host) return false;
  TaskScheduler& s = Engine::Current().tasks();
  TaskHandle child = s.Start(*host, std::move(task));
  TaskRecord* cr = s.Find(child.id());
  if (!cr || cr->finished) return false;  // finished in its first step: go on at once
  parent.wait = WaitKind::Task;
  parent.waitTask = child.id();
  cr->waiters.push_back(parent.id);
  return true;
}

bool TaskHandleAwaiter::await_suspend(Task::Handle h) const {
  TaskRecord& parent = detail::SuspendingRecord(h);
  TaskScheduler& s = Engine::Current().tasks();
  TaskRecord* cr = s.Find(handle.id());
  if (!cr || cr->finished) return false;
  parent.wait = WaitKind::Task;
  parent.waitTask = handle.id();
  cr->waiters.push_back(parent.id);
  return true;
}

}  // namespace platform
