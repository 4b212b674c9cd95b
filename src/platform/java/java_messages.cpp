#include "platform/java/java_messages.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/scene.h"
#include "platform/java/java_side.h"

namespace platform {

JavaMessageQueue& JavaMessageQueue::Current() {
  static JavaMessageQueue queue;
  return queue;
}

namespace {
// Posted from any thread, so no first-use registration: emptied at every process-state reset.
const bool kForgetsMessages = [] {
  ProcessState::OnEveryReset(&JavaMessageQueue::Current(), [] { JavaMessageQueue::Current().Clear(); });
  return true;
}();
}  // namespace

void JavaMessageQueue::Post(JavaMessage message) {
  PostAfterFrames(std::move(message), 0);
}

void JavaMessageQueue::PostAfterFrames(JavaMessage message, int frames) {
  std::lock_guard lock(mutex_);
  entries_.push_back({std::move(message), std::max(frames, 1)});
}

int JavaMessageQueue::Drain() {
  std::vector<JavaMessage> due;
  {
    std::lock_guard lock(mutex_);
    std::vector<Entry> kept;
    for (Entry& e : entries_) {
      if (--e.framesLeft <= 0) {
        due.push_back(std::move(e.message));
      } else {
        kept.push_back(std::move(e));
      }
    }
    entries_ = std::move(kept);
  }
  // Delivered outside the lock: a receiver may post, and its messages wait for the next drain.
  int delivered = 0;
  for (const JavaMessage& m : due) delivered += DeliverJavaMessage(m) ? 1 : 0;
  return delivered;
}

std::size_t JavaMessageQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void JavaMessageQueue::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

bool DeliverJavaMessage(const JavaMessage& message) {
  GameObject* target = GameObject::Find(message.object);
  if (!target || target->IsPendingDestroy()) {
    Log::Warning("Java message " + message.method + " dropped: no active object named '" + message.object +
                 "'");
    return false;
  }
  if (target->SendMessage(message.method, message.text) == 0) {
    Log::Warning("Java message " + message.method + " dropped: '" + message.object + "' has no receiver");
    return false;
  }
  return true;
}

HookToken InstallJavaBridge(Engine& engine) {
  return engine.AddHook(FramePhase::Network, [&engine] {
    JavaSide::CurrentShared()->OnFrame(engine.time().unscaledDeltaTime);
    JavaMessageQueue::Current().Drain();
  });
}

}  // namespace platform
