#pragma once
// Log lines made of several values joined into one text: an opening text, then the values'
// texts with a separator between them, "null" for a value that is nothing (a null pointer or
// handle, a destroyed object, an empty optional). Lines are always written.
//
// LogWarning writes at the information level, between fixed markers.
#include <charconv>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace frame {

namespace detail {

inline constexpr std::string_view kLogOpening = "[Game] ";
inline constexpr std::string_view kLogSeparator = " ";
inline constexpr std::string_view kLogNothing = "null";

template <class T>
std::string NumberText(T v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string ObjectText(const platform::Object* o);

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
std::string LogText(const T& v) {
  using D = std::decay_t<T>;
  if constexpr (std::is_array_v<T>) {
    return std::string(v);
  } else if constexpr (std::is_null_pointer_v<D>) {
    return std::string(kLogNothing);
  } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    return v ? std::string(v) : std::string(kLogNothing);
  } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
    return std::string(std::string_view(v));
  } else if constexpr (std::is_same_v<D, bool>) {
    return v ? "true" : "false";
  } else if constexpr (std::is_same_v<D, char>) {
    return std::string(1, v);
  } else if constexpr (std::is_arithmetic_v<D>) {
    return NumberText(v);
  } else if constexpr (std::is_enum_v<D>) {
    return NumberText(static_cast<std::underlying_type_t<D>>(v));
  } else if constexpr (std::is_same_v<D, platform::Vector2>) {
    return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ")";
  } else if constexpr (std::is_same_v<D, platform::Vector3>) {
    return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ", " + NumberText(v.z) + ")";
  } else if constexpr (std::is_pointer_v<D> &&
                       std::is_base_of_v<platform::Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
    return ObjectText(v);
  } else if constexpr (std::is_pointer_v<D>) {
    if (!v) return std::string(kLogNothing);
    std::ostringstream os;
    os << static_cast<const void*>(v);
    return os.str();
  } else if constexpr (IsOptional<D>::value) {
    return v ? LogText(*v) : std::string(kLogNothing);
  } else if constexpr (requires {
                         v.Get();
                         v.IsSet();
                       }) {  // a handle
    return ObjectText(v.Get());
  } else {
    std::ostringstream os;
    os << v;
    return os.str();
  }
}

}  // namespace detail

class GameLog {
 public:
  // The opening text, then the values joined by the separator.
  template <class... V>
  static std::string Join(const V&... v) {
    std::string out(detail::kLogOpening);
    bool first = true;
    ((out += (first ? std::string() : std::string(detail::kLogSeparator)) + detail::LogText(v),
      first = false),
     ...);
    return out;
  }

  template <class... V>
  static void Log(const V&... v) {
    Info(Join(v...));
  }
  template <class... V>
  static void LogWarning(const V&... v) {
    Info(std::string(kWarningOpening) + Join(v...) + std::string(kWarningClosing));
  }
  template <class... V>
  static void LogError(const V&... v) {
    Error(Join(v...));
  }
  // A line stamped with the game time in seconds.
  template <class... V>
  static void Log2(const V&... v) {
    Info(std::string("[t=") + detail::NumberText(GameTime()) + "s] " + Join(v...));
  }

  static constexpr std::string_view kWarningOpening = "<warning> ";
  static constexpr std::string_view kWarningClosing = " </warning>";

 private:
  static void Info(const std::string& line);
  static void Error(const std::string& line);
  static float GameTime();
};

}  // namespace frame
