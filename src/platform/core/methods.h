#pragma once
// Methods registered by name per component class, in place of run-time reflection. Invoke,
// InvokeRepeating and SendMessage (the engine's "call a named method of a named object") use it.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;

class Methods {
 public:
  template <class T>
  static void Register(std::string name, void (T::*fn)()) {
    Add(
        std::move(name), &Is<T>, [fn](Component& c, const std::string*) { (static_cast<T&>(c).*fn)(); },
        false);
  }
  template <class T>
  static void Register(std::string name, void (T::*fn)(const std::string&)) {
    Add(
        std::move(name), &Is<T>,
        [fn](Component& c, const std::string* arg) { (static_cast<T&>(c).*fn)(arg ? *arg : std::string()); },
        true);
  }
  template <class T>
  static void Register(std::string name, void (T::*fn)(std::string)) {
    Add(
        std::move(name), &Is<T>,
        [fn](Component& c, const std::string* arg) { (static_cast<T&>(c).*fn)(arg ? *arg : std::string()); },
        true);
  }

  static bool Has(const Component& c, std::string_view name);
  // Calls the method when registered for c's class (or a base of it). A method without a parameter
  // ignores `arg`; a method that takes one gets an empty text when called without. Exceptions are
  // caught and logged. Returns false when no such method is registered.
  static bool Call(Component& c, std::string_view name, const std::string* arg = nullptr);

 private:
  using Caller = std::function<void(Component&, const std::string*)>;
  template <class T>
  static bool Is(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
  static void Add(std::string name, bool (*matches)(const Component&), Caller call, bool takesArg);
};

}  // namespace platform
