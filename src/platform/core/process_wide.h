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
#include <functional>
#include <memory>
#include <utility>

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

// For state that keeps its own storage and reset: registers the reset with the process state on
// the first use after each ResetAll, at the cost of one test on the other uses. Main thread only.
//
//   State& S() {
//     static State* state = new State();
//     static platform::ResetOnUse reset;
//     reset.Use([] { Facade::Reset(); });
//     return *state;
//   }
class ResetOnUse {
 public:
  ResetOnUse() = default;
  ResetOnUse(const ResetOnUse&) = delete;
  ResetOnUse& operator=(const ResetOnUse&) = delete;

  template <class F>
  void Use(F&& reset) {
    if (registered_) return;
    registered_ = true;
    ProcessState::OnReset(this, [this, r = std::function<void()>(std::forward<F>(reset))] {
      // Still marked while it runs, so that the reset's own uses of the state do not register again.
      r();
      registered_ = false;
    });
  }

 private:
  bool registered_ = false;
};

}  // namespace platform
