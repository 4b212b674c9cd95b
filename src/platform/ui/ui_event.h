#pragma once
// A UI event as a value: listeners are added and removed, the whole event can be copied out,
// replaced by an empty one, put back and invoked. Copies share nothing.
#include <cstdint>
#include <functional>

#include "platform/core/action.h"

namespace platform {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // `owner` lets a listener be removed without keeping the token.
  ActionToken AddListener(Listener fn, const void* owner = nullptr) {
    return action_.Add(std::move(fn), owner);
  }
  bool RemoveListener(ActionToken token) { return action_.Remove(token); }
  bool RemoveListener(const void* owner) { return action_.Remove(owner); }
  void RemoveAllListeners() { action_.Clear(); }
  std::size_t ListenerCount() const { return action_.Count(); }
  bool Empty() const { return action_.Empty(); }
  // Listeners run in the order added; one that throws is logged and the rest still run.
  void Invoke(Args... args) {
    // A listener may replace this very event (onClick = {}): run a copy.
    Action<Args...> copy = action_;
    copy.Invoke(args...);
  }

 private:
  Action<Args...> action_;
};

}  // namespace platform
