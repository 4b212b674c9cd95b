#pragma once
// A UI event as a value: listeners are added and removed, the whole event can be copied out,
// replaced by an empty one, put back and invoked. Copies share nothing.
//
// Besides the listeners added at run time an event holds persistent calls, the ones a template binds
// (a named method of a component, called through the method registry). They run before the run-time
// listeners and RemoveAllListeners keeps them, as the engine's persistent listeners do.
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/action.h"
#include "platform/core/log.h"
#include "platform/core/methods.h"
#include "platform/core/scene.h"

namespace platform {

// One bound call. Without `arg` the method gets the event's value as text when the event carries a
// bool, a number or a text, and nothing otherwise.
struct PersistentCall {
  Ref<Component> target;
  std::string method;
  std::optional<std::string> arg;

  void Invoke(const std::string* eventValue) const {
    Component* c = target.Get();
    if (!c) {
      Log::Warning("UI event: the target of '" + method + "' is gone");
      return;
    }
    const std::string* a = arg ? &*arg : eventValue;
    if (!Methods::Call(*c, method, a))
      Log::Warning("UI event: " + c->name() + " has no registered method '" + method + "'");
  }
};

namespace detail {
template <class T>
std::optional<std::string> EventValueText(const T& v) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>) {
    return std::string(v ? "true" : "false");
  } else if constexpr (std::is_arithmetic_v<D>) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
  } else if constexpr (std::is_convertible_v<const D&, std::string>) {
    return std::string(v);
  } else {
    return std::nullopt;
  }
}
template <class... Args>
std::optional<std::string> EventArgText(const Args&... args) {
  if constexpr (sizeof...(Args) == 1) {
    return EventValueText(args...);
  } else {
    return std::nullopt;
  }
}
}  // namespace detail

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
  // Removes the run-time listeners; persistent calls stay.
  void RemoveAllListeners() { action_.Clear(); }
  // Run-time listeners only.
  std::size_t ListenerCount() const { return action_.Count(); }
  bool Empty() const { return action_.Empty(); }

  std::vector<PersistentCall>& persistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
  void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }

  // Persistent calls first, then listeners in the order added; one that throws is logged and the
  // rest still run.
  void Invoke(Args... args) {
    // A listener may replace this very event (onClick = {}): run copies.
    Action<Args...> copy = action_;
    if (!persistent_.empty()) {
      std::vector<PersistentCall> calls = persistent_;
      std::optional<std::string> value = detail::EventArgText<Args...>(args...);
      for (const auto& c : calls) c.Invoke(value ? &*value : nullptr);
    }
    copy.Invoke(args...);
  }

 private:
  Action<Args...> action_;
  std::vector<PersistentCall> persistent_;
};

}  // namespace platform
