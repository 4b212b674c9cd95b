#pragma once
// Composite formatting of language texts: "{0}", "{1:F2}", "{0,-8}" (alignment) and "{{" / "}}"
// escapes, filled in the invariant culture unless one is given. Ints, floats, doubles, bools
// ("True"/"False") and texts; a float or double without a format gets its shortest round-trip
// text. A placeholder that is malformed or has no argument is copied as it stands and logged
// (once per pattern).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/text/culture.h"

namespace platform::text {

class FormatArg {
 public:
  template <class T>
  FormatArg(const T& v) {  // NOLINT(google-explicit-constructor): arguments convert silently
    if constexpr (std::is_same_v<T, bool>) {
      value_ = v;
    } else if constexpr (std::is_same_v<T, float>) {
      value_ = v;
    } else if constexpr (std::is_floating_point_v<T>) {
      value_ = static_cast<double>(v);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      value_ = static_cast<std::int64_t>(v);
    } else if constexpr (std::is_integral_v<T>) {
      value_ = static_cast<std::uint64_t>(v);
    } else {
      value_ = std::string_view(v);
    }
  }

  std::string Text(std::string_view format, const Culture& culture) const;

 private:
  std::variant<std::int64_t, std::uint64_t, double, float, bool, std::string_view> value_;
};

std::string StringFormatList(const Culture& culture, std::string_view pattern,
                             std::initializer_list<FormatArg> args);

template <class... Args>
std::string StringFormat(std::string_view pattern, const Args&... args) {
  return StringFormatList(Culture::Invariant(), pattern, {FormatArg(args)...});
}

template <class... Args>
std::string StringFormatIn(const Culture& culture, std::string_view pattern, const Args&... args) {
  return StringFormatList(culture, pattern, {FormatArg(args)...});
}

}  // namespace platform::text
