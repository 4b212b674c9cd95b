#pragma once
// A call from a lower library into a higher one. The higher library fills it from its Install();
// until then a call returns the declared default and logs "<name> not linked, skipped" once. A hook forgets
// its function when the process state is reset.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace platform {

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  explicit Hook(std::string_view name) requires std::is_void_v<R> || std::is_default_constructible_v<R>
      : name_(name) {}
  template <class D>
  requires(!std::is_void_v<R>) Hook(std::string_view name, D defaultResult)
      : name_(name), default_(std::move(defaultResult)) {}

  Hook(const Hook&) = delete;
  Hook& operator=(const Hook&) = delete;

  void Set(Function fn) {
    fn_ = std::move(fn);
    Register();
  }
  void Reset() {
    fn_ = nullptr;
    logged_ = false;
  }
  bool IsSet() const { return static_cast<bool>(fn_); }
  const std::string& Name() const { return name_; }

  R operator()(Args... args) const {
    if (!fn_) {
      LogUnset();
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return default_;
      }
    }
    Function fn = fn_;  // a copy: the call may replace the hook
    return fn(std::forward<Args>(args)...);
  }

 private:
  struct Nothing {};
  using DefaultSlot = std::conditional_t<std::is_void_v<R>, Nothing, std::remove_cvref_t<R>>;

  void Register() {
    ProcessState::OnReset(this, [this] { Reset(); });
  }
  void LogUnset() const {
    if (logged_) return;
    logged_ = true;
    const_cast<Hook*>(this)->Register();  // so the once-only line is forgotten with the state
    Log::Info(name_ + " not linked, skipped");
  }

  std::string name_;
  [[no_unique_address]] DefaultSlot default_{};
  Function fn_;
  mutable bool logged_ = false;
};

}  // namespace platform
