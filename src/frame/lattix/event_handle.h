#pragma once
// A bus handler: a target object and a function of zero to four parameters.
//
// Two handles are equal when they name the same target (by handle identity, so a destroyed target
// still matches itself) and the same function: the same member function, or, for a closure, the
// same key text given by its owner. The parameter list is part of the handle; the bus keeps all
// handlers of one key on one parameter list.
#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace frame {

// A notification's arguments, in order.
using BusArgs = std::vector<std::any>;

// Raised out of Notify when the arguments do not fit a handler's parameters.
class BusArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

template <class S, class D>
constexpr bool IsWidening() {
  if constexpr (!std::is_arithmetic_v<S> || !std::is_arithmetic_v<D> || std::is_same_v<S, bool> ||
                std::is_same_v<D, bool>) {
    return false;
  } else if constexpr (std::is_floating_point_v<D>) {
    return std::is_integral_v<S> || sizeof(S) <= sizeof(D);
  } else if constexpr (std::is_floating_point_v<S>) {
    return false;
  } else {
    return std::cmp_greater_equal(std::numeric_limits<S>::min(), std::numeric_limits<D>::min()) &&
           std::cmp_less_equal(std::numeric_limits<S>::max(), std::numeric_limits<D>::max());
  }
}

template <class D, class S>
bool TryWiden(const std::any& a, D& out) {
  if constexpr (IsWidening<S, D>()) {
    if (a.type() == typeid(S)) {
      out = static_cast<D>(std::any_cast<S>(a));
      return true;
    }
  }
  return false;
}

template <class D>
bool Widen(const std::any& a, D& out) {
  return TryWiden<D, signed char>(a, out) || TryWiden<D, unsigned char>(a, out) ||
         TryWiden<D, short>(a, out) || TryWiden<D, unsigned short>(a, out) || TryWiden<D, int>(a, out) ||
         TryWiden<D, unsigned>(a, out) || TryWiden<D, long>(a, out) || TryWiden<D, unsigned long>(a, out) ||
         TryWiden<D, long long>(a, out) || TryWiden<D, unsigned long long>(a, out) ||
         TryWiden<D, float>(a, out) || TryWiden<D, double>(a, out) || TryWiden<D, long double>(a, out);
}

// One argument as the parameter type: the same type, or a number widened to it (an int reaches a
// float parameter; a float never reaches an int one).
template <class P>
std::decay_t<P> ConvertArg(const std::any& a) {
  using D = std::decay_t<P>;
  if (a.type() == typeid(D)) return std::any_cast<const D&>(a);
  if constexpr (std::is_arithmetic_v<D>) {
    D out{};
    if (Widen<D>(a, out)) return out;
  }
  throw BusArgumentError(std::string("bus argument of type ") + (a.has_value() ? a.type().name() : "none") +
                         " does not fit a parameter of type " + typeid(D).name());
}

// Arguments are kept in their decayed form; texts of any form travel as std::string.
template <class A>
std::any PackArg(A&& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*> ||
                std::is_same_v<D, std::string_view>) {
    return std::any(std::string(a));
  } else {
    return std::any(D(std::forward<A>(a)));
  }
}

template <class... P, class F, std::size_t... I>
void CallWith(const F& fn, const BusArgs& args, std::index_sequence<I...>) {
  fn(ConvertArg<P>(args[I])...);
}

}  // namespace detail

class EventHandle {
 public:
  // A member function of the target (or of one of its bases).
  template <class T, class C, class R, class... P>
  requires std::is_base_of_v<platform::Object, T> && std::is_base_of_v<C, T> EventHandle(T* target,
                                                                                         R (C::*fn)(P...))
      : EventHandle(target, MemberKey(fn), Wrap<P...>(std::function<void(P...)>([target, fn](P... p) {
                      (static_cast<C*>(target)->*fn)(std::forward<P>(p)...);
                    }))) {}
  template <class T, class C, class R, class... P>
  requires std::is_base_of_v<platform::Object, T> && std::is_base_of_v<C, T> EventHandle(T* target,
                                                                                         R (C::*fn)(P...)
                                                                                             const)
      : EventHandle(target, MemberKey(fn), Wrap<P...>(std::function<void(P...)>([target, fn](P... p) {
                      (static_cast<const C*>(target)->*fn)(std::forward<P>(p)...);
                    }))) {}

  // A closure owned by `owner`, known by `key` for Unregister; it lives as long as its owner.
  template <class... P>
  static EventHandle Closure(platform::Object& owner, std::string key, std::function<void(P...)> fn) {
    return EventHandle(&owner, "closure:" + key, Wrap<P...>(std::move(fn)));
  }
  template <class F>
  static EventHandle Closure(platform::Object& owner, std::string key, F fn) {
    return Closure(owner, std::move(key), std::function(std::move(fn)));
  }

  // The destroyed test: false once the target is gone.
  bool TargetAlive() const { return static_cast<bool>(target_); }
  bool HasTarget() const { return target_.IsSet(); }
  bool SameAs(const EventHandle& o) const {
    return target_.Slot() == o.target_.Slot() && target_.Generation() == o.target_.Generation() &&
           identity_ == o.identity_;
  }
  // The parameter list, as the tuple of the decayed parameter types.
  std::type_index signature() const { return signature_; }
  std::size_t arity() const { return arity_; }

  // Throws BusArgumentError when the arguments do not fit. Nothing once the target is gone.
  void Invoke(const BusArgs& args) const {
    if (TargetAlive()) call_(args);
  }

 private:
  struct Call {
    std::type_index signature;
    std::size_t arity;
    std::function<void(const BusArgs&)> fn;
  };

  EventHandle(platform::Object* target, std::string identity, Call call)
      : target_(target),
        identity_(std::move(identity)),
        signature_(call.signature),
        arity_(call.arity),
        call_(std::move(call.fn)) {}

  template <class... P>
  static Call Wrap(std::function<void(P...)> fn) {
    static_assert(sizeof...(P) <= 4, "a bus handler takes at most four parameters");
    static_assert(((!std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>)&&...),
                  "bus handlers take their parameters by value or by const reference");
    return Call{typeid(std::tuple<std::decay_t<P>...>), sizeof...(P),
                [fn = std::move(fn)](const BusArgs& args) {
                  if (args.size() != sizeof...(P)) {
                    throw BusArgumentError("bus notification with " + std::to_string(args.size()) +
                                           " arguments for a handler of " + std::to_string(sizeof...(P)));
                  }
                  detail::CallWith<P...>(fn, args, std::index_sequence_for<P...>{});
                }};
  }
  template <class M>
  static std::string MemberKey(M fn) {
    std::array<char, sizeof(M)> bytes{};
    std::memcpy(bytes.data(), &fn, sizeof(M));
    return std::string("member:") + typeid(M).name() + ":" + std::string(bytes.data(), bytes.size());
  }

  platform::Ref<platform::Object> target_;
  std::string identity_;
  std::type_index signature_;
  std::size_t arity_;
  std::function<void(const BusArgs&)> call_;
};

}  // namespace frame
