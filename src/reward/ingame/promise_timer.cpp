#include "reward/ingame/promise_timer.h"

#include <utility>

namespace reward {

platform::Promise<void> PromiseTimer::WaitFor(float seconds) {
  Wait w;
  w.duration = seconds;
  waits_.push_back(w);
  return w.promise;
}

void PromiseTimer::Update(float deltaTime) {
  // Resolving runs handlers that may ask for new waits: collect first, resolve after.
  std::vector<platform::Promise<void>> due;
  std::vector<Wait> kept;
  kept.reserve(waits_.size());
  for (Wait& w : waits_) {
    w.elapsed += deltaTime;
    if (w.elapsed >= w.duration) {
      due.push_back(std::move(w.promise));
    } else {
      kept.push_back(std::move(w));
    }
  }
  waits_ = std::move(kept);
  for (platform::Promise<void>& p : due) p.Resolve();
}

}  // namespace reward
