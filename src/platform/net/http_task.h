#pragma once
// Awaiting a request from a task:
//
//   HttpHandle req = Http::Current().Send(HttpRequest::Get(url, 10), AliveWhile(Ref<Component>(host)));
//   co_await WaitFor(req);          // resumes in the task phase after the reply arrived
//   if (req.Reply().outcome == HttpOutcome::Success) ...
//
// A task stopped while it waits (by handle, or because its host died or went inactive) abandons the
// request: the transfer ends and no callback runs.
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/task.h"
#include "platform/net/http.h"

namespace platform {

class RequestAwaiter {
 public:
  explicit RequestAwaiter(HttpHandle h) : handle_(std::move(h)) {}
  RequestAwaiter(RequestAwaiter&& o) noexcept : handle_(std::move(o.handle_)), waiting_(o.waiting_) {
    o.waiting_ = false;
  }
  RequestAwaiter(const RequestAwaiter&) = delete;
  RequestAwaiter& operator=(const RequestAwaiter&) = delete;
  RequestAwaiter& operator=(RequestAwaiter&&) = delete;
  ~RequestAwaiter() {
    // Destroyed while suspended: the task was stopped.
    if (waiting_ && handle_.Valid() && !handle_.IsDone()) handle_.Abandon();
  }

  bool await_ready() const noexcept { return !handle_.Valid() || handle_.IsDone(); }
  void await_suspend(Task::Handle h) {
    auto flag = std::make_shared<bool>(false);
    waiting_ = true;
    TaskRecord& r = detail::SuspendingRecord(h);
    handle_.OnDone([flag, wake = detail::WakerFor(r)](const HttpReply&) {
      *flag = true;
      wake();
    });
    r.wait = WaitKind::Signal;
    r.frame = detail::FrameNow() - 1;  // the reply may come in this frame's network phase
    r.signal = flag;
  }
  const HttpReply& await_resume() {
    waiting_ = false;
    return handle_.Reply();
  }

 private:
  HttpHandle handle_;
  bool waiting_ = false;
};

inline RequestAwaiter WaitFor(HttpHandle h) {
  return RequestAwaiter(std::move(h));
}

// Pumps the current HTTP client in the frame's network phase.
HookToken InstallHttpPump(Engine& engine);

}  // namespace platform
