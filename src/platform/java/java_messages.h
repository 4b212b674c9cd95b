#pragma once
// Messages from the Java side to a named method of a named scene object.
//
// The Java side posts from any thread; the messages wait in one process-wide queue and are
// delivered on the main thread in the frame's network phase, in the order they were posted, as
// GameObject::Find(object)->SendMessage(method, text). A message for an object that is missing,
// inactive or being destroyed, or that has no component with the method, is dropped with one
// warning (the text itself is never logged: it may carry account data).
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace platform {

struct JavaMessage {
  std::string object{};
  std::string method{};
  std::string text{};
  bool operator==(const JavaMessage&) const = default;
};

class JavaMessageQueue {
 public:
  static JavaMessageQueue& Current();

  // Any thread. Delivered at the next drain.
  void Post(JavaMessage message);
  // Any thread. Delivered at the `frames`-th drain from now; 0 and 1 both mean the next one.
  void PostAfterFrames(JavaMessage message, int frames);

  // Main thread, once a frame: delivers every message that is due. Messages posted while it
  // delivers wait for the next drain. Returns how many reached a method.
  int Drain();

  std::size_t Pending() const;
  // Drops everything waiting (tests, engine shutdown).
  void Clear();

 private:
  struct Entry {
    JavaMessage message;
    int framesLeft;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

// Delivers one message now; false (and one warning) when it was dropped.
bool DeliverJavaMessage(const JavaMessage& message);

// The network-phase hook: the current Java side's frame work, then the queue's drain.
HookToken InstallJavaBridge(Engine& engine);

}  // namespace platform
