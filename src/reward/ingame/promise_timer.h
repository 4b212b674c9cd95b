#pragma once
// Timed promises resolved by whoever ticks the timer: each WaitFor resolves once the ticks since it
// was asked add up to its time. Waits asked while resolving start counting at the next tick. Main
// thread only.
#include <vector>

#include "platform/core/promise.h"

namespace reward {

class PromiseTimer {
 public:
  // Resolves after `seconds` of ticked time; at the next tick when `seconds` <= 0.
  platform::Promise<void> WaitFor(float seconds);
  // Advances every wait by `deltaTime` and resolves the ones that ran out, oldest first.
  void Update(float deltaTime);
  std::size_t Pending() const { return waits_.size(); }

 private:
  struct Wait {
    float elapsed = 0;
    float duration = 0;
    platform::Promise<void> promise;
  };
  std::vector<Wait> waits_;
};

}  // namespace reward
