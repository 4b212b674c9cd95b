#pragma once
// Process-wide publish/subscribe buses: IdMessageBus keyed by a message class's id, NamedMessageBus
// keyed by a text. Main thread only.
//
// - Handlers of a key run in registration order; a handler registered twice runs twice.
// - All handlers of a key share one parameter list; a handler with another list is refused with an
//   error line. A key whose chain was emptied keeps its entry and takes any list next.
// - Notify walks a copy of the chain: handlers registered meanwhile run from the next Notify on.
// - A handler whose target was destroyed is dropped with one warning, never called.
// - Notify catches nothing: a throwing handler, or arguments that do not fit (BusArgumentError),
//   leave Notify and the later handlers of that notification do not run.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/lattix/event_handle.h"

namespace frame {

class IdMessageBus {
 public:
  static void Register(std::int32_t id, EventHandle eventHandle);
  template <class T, class Fn>
  static void Register(std::int32_t id, T* target, Fn fn) {
    Register(id, EventHandle(target, fn));
  }

  template <class... A>
  static void Notify(std::int32_t id, A&&... args) {
    static_assert(sizeof...(A) <= 4, "a notification carries at most four arguments");
    if constexpr (sizeof...(A) == 0) {
      NotifyMain(id, NoArgs());
    } else {
      NotifyMain(id, BusArgs{detail::PackArg(std::forward<A>(args))...});
    }
  }

  static void Unregister(std::int32_t id, const EventHandle& eventHandle) { UnregisterMain(id, eventHandle); }
  template <class T, class Fn>
  static void Unregister(std::int32_t id, T* target, Fn fn) {
    UnregisterMain(id, EventHandle(target, fn));
  }
  static void UnregisterMain(std::int32_t id, const EventHandle& eventHandle);

  static void Clear();

  // Handlers now under the key (tests and diagnostics).
  static std::size_t HandlerCount(std::int32_t id);

 private:
  static void NotifyMain(std::int32_t id, const BusArgs& args);
  static const BusArgs& NoArgs();
};

class NamedMessageBus {
 public:
  static void Register(std::string_view id, EventHandle eventHandle);
  template <class T, class Fn>
  static void Register(std::string_view id, T* target, Fn fn) {
    Register(id, EventHandle(target, fn));
  }

  template <class... A>
  static void Notify(std::string_view id, A&&... args) {
    static_assert(sizeof...(A) <= 4, "a notification carries at most four arguments");
    if constexpr (sizeof...(A) == 0) {
      NotifyMain(id, NoArgs());
    } else {
      NotifyMain(id, BusArgs{detail::PackArg(std::forward<A>(args))...});
    }
  }

  static void Unregister(std::string_view id, const EventHandle& eventHandle) {
    UnregisterMain(id, eventHandle);
  }
  template <class T, class Fn>
  static void Unregister(std::string_view id, T* target, Fn fn) {
    UnregisterMain(id, EventHandle(target, fn));
  }
  static void UnregisterMain(std::string_view id, const EventHandle& eventHandle);

  static void ClearAll();

  static std::size_t HandlerCount(std::string_view id);

 private:
  static void NotifyMain(std::string_view id, const BusArgs& args);
  static const BusArgs& NoArgs();
};

}  // namespace frame
