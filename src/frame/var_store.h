#pragma once
// A table of named values of any type: numbers, positions, objects, texts, or nothing. Each value
// keeps the type it was stored with.
//
// - Reading an absent key gives the zero value (0, the zero vector, a null object), or the default.
// - Numbers convert between numeric types (a float read as an int rounds half to even; a value out
//   of the target's range is a type error).
// - Objects are held by handle: a destroyed one reads as null; reading one as a class it is not is
//   a type error. A key that holds nothing reads as null for object types, not as the default.
// - Any other mismatch throws VarTypeError.
#include <any>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/core/object.h"

namespace frame {

class VarTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

template <class T>
struct IsObjectRef : std::false_type {};
template <class U>
struct IsObjectRef<platform::Ref<U>> : std::bool_constant<std::is_base_of_v<platform::Object, U>> {
  using Target = U;
};

template <class T>
constexpr bool kIsNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <class T>
constexpr bool kIsObjectType = IsObjectRef<T>::value || std::is_pointer_v<T> || std::is_null_pointer_v<T>;

// Calls f with the stored number when `a` holds one; false otherwise.
template <class F>
bool VisitNumber(const std::any& a, F&& f) {
  auto as = [&]<class S>(S*) {
    if (a.type() != typeid(S)) return false;
    f(std::any_cast<S>(a));
    return true;
  };
  return as((signed char*)nullptr) || as((unsigned char*)nullptr) || as((short*)nullptr) ||
         as((unsigned short*)nullptr) || as((int*)nullptr) || as((unsigned*)nullptr) || as((long*)nullptr) ||
         as((unsigned long*)nullptr) || as((long long*)nullptr) || as((unsigned long long*)nullptr) ||
         as((float*)nullptr) || as((double*)nullptr) || as((long double*)nullptr);
}

template <class T, class S>
T ConvertNumber(S v, std::string_view key) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(v);
  } else if constexpr (std::is_floating_point_v<S>) {
    const long double r = std::nearbyint(static_cast<long double>(v));
    if (!std::isfinite(r) || r < static_cast<long double>(std::numeric_limits<T>::min()) ||
        r > static_cast<long double>(std::numeric_limits<T>::max())) {
      throw VarTypeError("value of '" + std::string(key) + "' is out of the range of the type read");
    }
    return static_cast<T>(r);
  } else {
    if (!std::in_range<T>(v)) {
      throw VarTypeError("value of '" + std::string(key) + "' is out of the range of the type read");
    }
    return static_cast<T>(v);
  }
}

}  // namespace detail

class VarStore {
 public:
  template <class T>
  void SetVar(std::string_view key, T val) {
    table_[std::string(key)] = Normalise(std::move(val));
  }

  template <class T>
  T GetVar(std::string_view key) const {
    auto it = table_.find(key);
    if (it == table_.end()) return T{};
    return Read<T>(key, it->second);
  }

  template <class T>
  T GetVar(std::string_view key, T defVal) const {
    auto it = table_.find(key);
    if (it == table_.end()) return defVal;
    return Read<T>(key, it->second);
  }

  bool HasVar(std::string_view key) const { return table_.find(key) != table_.end(); }
  void Clear() { table_.clear(); }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  template <class T>
  static std::any Normalise(T val) {
    if constexpr (std::is_null_pointer_v<T>) {
      return std::any();
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*> ||
                         std::is_same_v<T, std::string_view>) {
      return std::any(std::string(val));
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_base_of_v<platform::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
      if (!val) return std::any();
      return std::any(platform::Ref<platform::Object>(
          const_cast<platform::Object*>(static_cast<const platform::Object*>(val))));
    } else if constexpr (detail::IsObjectRef<T>::value) {
      return std::any(platform::Ref<platform::Object>(val.Get()));
    } else {
      return std::any(std::move(val));
    }
  }

  template <class T>
  static T Read(std::string_view key, const std::any& stored) {
    if constexpr (detail::IsObjectRef<T>::value) {
      return T(ReadObject<typename detail::IsObjectRef<T>::Target>(key, stored));
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_base_of_v<platform::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
      return ReadObject<std::remove_pointer_t<T>>(key, stored);
    } else {
      if (!stored.has_value()) {
        if constexpr (detail::kIsObjectType<T>) return T{};
        throw VarTypeError("'" + std::string(key) + "' holds nothing, read as " + typeid(T).name());
      }
      if (stored.type() == typeid(T)) return std::any_cast<T>(stored);
      if constexpr (detail::kIsNumber<T>) {
        T out{};
        if (detail::VisitNumber(stored, [&](auto v) { out = detail::ConvertNumber<T>(v, key); })) return out;
      }
      throw VarTypeError("'" + std::string(key) + "' holds a " + stored.type().name() + ", read as " +
                         typeid(T).name());
    }
  }

  template <class U>
  static U* ReadObject(std::string_view key, const std::any& stored) {
    if (!stored.has_value()) return nullptr;
    if (stored.type() != typeid(platform::Ref<platform::Object>)) {
      throw VarTypeError("'" + std::string(key) + "' holds a " + stored.type().name() +
                         ", read as an object");
    }
    platform::Object* obj = std::any_cast<const platform::Ref<platform::Object>&>(stored).Get();
    if (!obj) return nullptr;  // destroyed
    auto* typed = dynamic_cast<U*>(obj);
    if (!typed) throw VarTypeError("'" + std::string(key) + "' holds an object of another class");
    return typed;
  }

  std::unordered_map<std::string, std::any, TextHash, std::equal_to<>> table_;
};

}  // namespace frame
