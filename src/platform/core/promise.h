#pragma once
// Promises for effects, advertisements and waits.
//
// - A promise settles once; later Resolve/Reject calls are ignored with a warning.
// - Handlers run synchronously at settle time, in the order attached; a handler attached to a
//   settled promise runs at once.
// - Then(f) returns a new promise settled with f's result (a returned promise is followed); a
//   throwing handler rejects the returned promise. Catch handles a rejection; Finally runs either way.
// - A rejection that no handler ever took is logged once, when the last copy of the promise goes.
// - A promise that never settles holds only its handlers and frees them with its last copy.
// - Tasks await promises with co_await (see task.h).
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/log.h"

namespace platform {

template <class T>
class Promise;

namespace detail {

template <class T>
struct IsPromise : std::false_type {};
template <class T>
struct IsPromise<Promise<T>> : std::true_type {
  using Value = T;
};

inline std::string DescribeError(const std::exception_ptr& e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown error";
  }
  return "no error";
}

template <class F, class U>
struct ResultOf {
  using type = std::invoke_result_t<F&, U&>;
};
template <class F>
struct ResultOf<F, void> {
  using type = std::invoke_result_t<F&>;
};

}  // namespace detail

class PromiseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class Promise {
 public:
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  enum class State { Pending, Resolved, Rejected };

  Promise() : s_(std::make_shared<Shared>()) {}

  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  static Promise Resolved(U v) {
    Promise p;
    p.Resolve(std::move(v));
    return p;
  }
  static Promise Resolved() requires std::is_void_v<T> {
    Promise p;
    p.Resolve();
    return p;
  }
  static Promise Rejected(std::exception_ptr e) {
    Promise p;
    p.Reject(std::move(e));
    return p;
  }
  static Promise Rejected(const std::string& message) {
    return Rejected(std::make_exception_ptr(PromiseError(message)));
  }

  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  void Resolve(U v) const {
    Settle(State::Resolved, Stored(std::move(v)), nullptr);
  }
  void Resolve() const requires std::is_void_v<T> { Settle(State::Resolved, Stored{}, nullptr); }
  void Reject(std::exception_ptr e) const { Settle(State::Rejected, std::nullopt, std::move(e)); }
  void Reject(const std::string& message) const { Reject(std::make_exception_ptr(PromiseError(message))); }

  State state() const { return s_->state; }
  bool IsPending() const { return s_->state == State::Pending; }
  bool IsResolved() const { return s_->state == State::Resolved; }
  bool IsRejected() const { return s_->state == State::Rejected; }
  const Stored& Value() const { return *s_->value; }
  std::exception_ptr Error() const { return s_->error; }
  std::string ErrorText() const { return detail::DescribeError(s_->error); }

  // f takes the value (nothing for Promise<void>) and returns a value, nothing, or a promise.
  template <class F>
  auto Then(F f) const {
    using R = typename detail::ResultOf<F, T>::type;
    using Out = std::conditional_t<detail::IsPromise<R>::value, R, Promise<R>>;
    Out out;
    OnSettle([f = std::move(f), out](const Promise& src) mutable {
      Shared* self = src.s_.get();
      if (self->state == State::Rejected) {
        out.Reject(self->error);
        return;
      }
      try {
        if constexpr (detail::IsPromise<R>::value) {
          R inner = CallWith(f, *self);
          inner.Forward(out);
        } else if constexpr (std::is_void_v<R>) {
          CallWith(f, *self);
          out.Resolve();
        } else {
          out.Resolve(CallWith(f, *self));
        }
      } catch (...) {
        out.Reject(std::current_exception());
      }
    });
    return out;
  }

  // Handles a rejection; the returned promise resolves (void) after the handler, either way.
  Promise<void> Catch(std::function<void(std::exception_ptr)> onRejected) const {
    Promise<void> out;
    OnSettle([onRejected = std::move(onRejected), out](const Promise& src) {
      Shared* self = src.s_.get();
      if (self->state == State::Rejected) {
        try {
          onRejected(self->error);
        } catch (...) {
          out.Reject(std::current_exception());
          return;
        }
      }
      out.Resolve();
    });
    return out;
  }

  // Runs fn when settled either way; the returned promise settles as this one did.
  Promise Finally(std::function<void()> fn) const {
    Promise out;
    OnSettle([fn = std::move(fn), out](const Promise& src) {
      Shared* self = src.s_.get();
      try {
        fn();
      } catch (...) {
        out.Reject(std::current_exception());
        return;
      }
      if (self->state == State::Rejected) {
        out.Reject(self->error);
      } else {
        out.Settle(State::Resolved, self->value, nullptr);
      }
    });
    return out;
  }

  // Raw settle handler: runs once settled (at once when already), marks a rejection as handled.
  // It receives the promise, so that it need not hold a copy of it (which would keep a never-settled
  // promise alive through its own handler list).
  void OnSettle(std::function<void(const Promise&)> fn) const {
    s_->handled = true;
    if (s_->state != State::Pending) {
      fn(*this);
      return;
    }
    s_->handlers.push_back(std::move(fn));
  }

  // Settles `out` the way this promise settles.
  template <class P>
  void Forward(P out) const {
    OnSettle([out](const Promise& src) {
      Shared* self = src.s_.get();
      if (self->state == State::Rejected) {
        out.Reject(self->error);
      } else if constexpr (std::is_void_v<T>) {
        out.Resolve();
      } else {
        out.Resolve(*self->value);
      }
    });
  }

  bool SameAs(const Promise& o) const { return s_ == o.s_; }

 private:
  template <class>
  friend class Promise;

  struct Shared {
    State state = State::Pending;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<std::function<void(const Promise&)>> handlers;
    bool handled = false;
    bool running = false;
    ~Shared() {
      if (state == State::Rejected && !handled) {
        Log::Error("unhandled promise rejection: " + detail::DescribeError(error));
      }
    }
  };

  template <class F>
  static auto CallWith(F& f, Shared& s) {
    if constexpr (std::is_void_v<T>) {
      (void)s;
      return f();
    } else {
      return f(*s.value);
    }
  }

  void Settle(State st, std::optional<Stored> value, std::exception_ptr error) const {
    Shared& s = *s_;
    if (s.state != State::Pending) {
      Log::Warning("promise already settled; later settle ignored");
      return;
    }
    s.state = st;
    s.value = std::move(value);
    s.error = std::move(error);
    // Keep the state alive while handlers run: one of them may drop the last outside copy.
    Promise keep = *this;
    auto handlers = std::move(s.handlers);
    s.handlers.clear();
    for (auto& h : handlers) h(keep);
  }

  std::shared_ptr<Shared> s_;
};

// Resolves with every value in order once all resolve; rejects with the first rejection.
template <class T>
Promise<std::vector<T>> All(const std::vector<Promise<T>>& promises) {
  Promise<std::vector<T>> out;
  if (promises.empty()) {
    out.Resolve({});
    return out;
  }
  struct Acc {
    std::vector<std::optional<T>> values;
    std::size_t left;
  };
  auto acc = std::make_shared<Acc>(Acc{std::vector<std::optional<T>>(promises.size()), promises.size()});
  for (std::size_t i = 0; i < promises.size(); ++i) {
    promises[i].OnSettle([i, acc, out](const Promise<T>& p) {
      if (!out.IsPending()) return;
      if (p.IsRejected()) {
        out.Reject(p.Error());
        return;
      }
      acc->values[i] = p.Value();
      if (--acc->left == 0) {
        std::vector<T> vals;
        vals.reserve(acc->values.size());
        for (auto& v : acc->values) vals.push_back(std::move(*v));
        out.Resolve(std::move(vals));
      }
    });
  }
  return out;
}

inline Promise<void> All(const std::vector<Promise<void>>& promises) {
  Promise<void> out;
  if (promises.empty()) {
    out.Resolve();
    return out;
  }
  auto left = std::make_shared<std::size_t>(promises.size());
  for (const Promise<void>& each : promises) {
    each.OnSettle([left, out](const Promise<void>& p) {
      if (!out.IsPending()) return;
      if (p.IsRejected()) {
        out.Reject(p.Error());
      } else if (--*left == 0) {
        out.Resolve();
      }
    });
  }
  return out;
}

// Settles as the first of the promises to settle.
template <class T>
Promise<T> Race(const std::vector<Promise<T>>& promises) {
  Promise<T> out;
  for (const Promise<T>& each : promises) {
    each.OnSettle([out](const Promise<T>& p) {
      if (!out.IsPending()) return;
      p.Forward(out);
    });
  }
  return out;
}

}  // namespace platform
