#pragma once
// Numbers as text with the format texts the game uses, in a culture (invariant by default).
//
// Standard formats, a letter and an optional precision 0..99:
//   F/f  fixed, N/n digits grouped, P/p times 100 with the percent sign (precision default 2);
//   E/e  scientific, d.ddddddE+ddd (default 6 decimals, at least 3 exponent digits);
//   G/g  general: the shortest text that reads back to the same value when no precision is given
//        (the default for an empty format; R/r too), else that many significant digits; scientific
//        notation (E+dd) once the exponent reaches the digit count (15 for doubles, 7 for floats,
//        or the precision) or drops below -5;
//   D/d  integers with at least that many digits (G for floating-point values);
//   X/x  integers in hexadecimal (G for floating-point values).
// Rounding is of the exact binary value, halves away from zero. Anything else is a custom pattern:
//   0 digit or zero, # digit if any, . decimal separator (written only when fraction digits
//   follow), , grouping (between digit places) or /1000 (right before the decimal point or the
//   end), % times 100, ‰ times 1000, E0 E+0 E-0 e0... exponent, '...' "..." quoted, \c one
//   character, ; sections (positive;negative;zero), any other character as itself.
// Custom patterns round doubles to 15 significant digits and floats to 7 first, as the engine does.
// A value that rounds to zero is written without its minus sign. NaN and infinities use the
// culture's texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text/culture.h"

namespace platform::text {

namespace detail {
std::string FormatDouble(double value, std::string_view format, const Culture& culture);
std::string FormatFloat(float value, std::string_view format, const Culture& culture);
std::string FormatInt(std::int64_t value, std::string_view format, const Culture& culture);
std::string FormatUInt(std::uint64_t value, std::string_view format, const Culture& culture);
// Hexadecimal of the value's bits at its own width (-1 as an int is FFFFFFFF).
std::string FormatHex(std::uint64_t bits, std::string_view format);
}  // namespace detail

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) std::string
    FormatNumber(T value, std::string_view format = {}, const Culture& culture = Culture::Invariant()) {
  if constexpr (std::is_same_v<T, float>) {
    return detail::FormatFloat(value, format, culture);
  } else if constexpr (std::is_floating_point_v<T>) {
    return detail::FormatDouble(static_cast<double>(value), format, culture);
  } else if constexpr (std::is_signed_v<T>) {
    if (!format.empty() && (format[0] == 'X' || format[0] == 'x') && format.size() <= 3) {
      return detail::FormatHex(static_cast<std::make_unsigned_t<T>>(value), format);
    }
    return detail::FormatInt(value, format, culture);
  } else {
    return detail::FormatUInt(value, format, culture);
  }
}

// Reads a number written in the culture: optional surrounding white space, a leading sign, digits
// with the culture's group separators before the decimal separator, an optional exponent, or the
// culture's NaN / infinity texts. Nothing when the text is not such a number.
std::optional<double> ParseDouble(std::string_view text, const Culture& culture = Culture::Invariant());

}  // namespace platform::text
