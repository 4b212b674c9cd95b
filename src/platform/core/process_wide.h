#pragma once
// A lazily made process-wide instance that forgets itself with the rest of the process state: made
// on first use (its reset registered then), dropped by ProcessState::ResetAll, made anew on the next
// use. Main thread only.
//
//   State& S() {
//     static platform::ProcessWide<State> state;
//     return *state;
//   }
//
// A type with a private constructor befriends ProcessWide<T>.
#include <memory>

#include "platform/core/process_state.h"

namespace platform {

template <class T>
class ProcessWide {
 public:
  ProcessWide() : value_() {}
  ProcessWide(const ProcessWide&) = delete;
  ProcessWide& operator=(const ProcessWide&) = delete;
  // Leaves the instance alone: it outlives static destruction, so that a late user never finds it
  // destroyed, and stays reachable, so that it is no leak.
  ~ProcessWide() {}

  T& Get() {
    if (!value_) {
      value_ = std::unique_ptr<T>(new T());
      ProcessState::OnReset(this, [this] { Drop(); });
    }
    return *value_;
  }
  T& operator*() { return Get(); }
  T* operator->() { return &Get(); }
  bool Exists() const { return value_ != nullptr; }
  // Forgets the instance now; the next use makes a new one.
  void Drop() { value_.reset(); }

 private:
  union {
    std::unique_ptr<T> value_;
  };
};

}  // namespace platform
