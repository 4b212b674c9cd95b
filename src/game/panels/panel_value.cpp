/*
 * Converts the value passed to a panel into a boolean, a whole number, a floating number or a
 * text. Each conversion tries the alternatives in turn and throws when none fits. An empty value
 * throws too, so callers who want a default for it go through ConvertValue.
 */
#include "game/panels/panel_value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/text/ascii.h"

namespace game {

namespace {

std::int64_t RoundHalfEven(double d) {
  // The bounds lie just inside the 64-bit range, because casting a double beyond it is undefined
  // behaviour. NaN and infinity are refused as well.
  if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) throw PanelValueError("number out of range");
  double r = std::round(d);
  // std::round moves halves away from zero, so exact halves are redone: 2.5 gives 2 * round(1.25)
  // = 2, and 3.5 gives 2 * round(1.75) = 4.
  if (std::fabs(d - std::trunc(d)) == 0.5) r = 2.0 * std::round(d / 2.0);
  return static_cast<std::int64_t>(r);
}

}  // namespace

bool ToBool(const PanelValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i != 0;
  if (auto* d = std::get_if<double>(&v)) return *d != 0;
  if (auto* s = std::get_if<std::string>(&v)) {
    // Case and outer blanks do not matter, but a text such as "1" throws, although the number 1 is
    // true.
    std::string t = platform::text::ToLowerAscii(platform::text::Trim(*s));
    if (t == "true") return true;
    if (t == "false") return false;
  }
  throw PanelValueError("panel value is not a boolean");
}

std::int64_t ToInt(const PanelValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return RoundHalfEven(*d);
  if (auto* s = std::get_if<std::string>(&v)) {
    std::string t(platform::text::Trim(*s));
    // from_chars accepts a leading minus but no plus, so "+5" is read as "5".
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    std::int64_t out = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // The whole text must be used up: "12px" and "1.5" throw and do not become 12 and 1. A number
    // too large for 64 bits sets ec and throws too.
    if (ec == std::errc() && p == t.data() + t.size() && !t.empty()) return out;
  }
  throw PanelValueError("panel value is not a whole number");
}

double ToDouble(const PanelValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* s = std::get_if<std::string>(&v)) {
    std::string t(platform::text::Trim(*s));
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    double out = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (ec == std::errc() && p == t.data() + t.size() && !t.empty()) return out;
  }
  throw PanelValueError("panel value is not a number");
}

std::string ToText(const PanelValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) {
    char buf[64];
    // Writes the shortest digits that read back as the same double, which fit well within the
    // buffer.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *d);
    return std::string(buf, p);
  }
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  throw PanelValueError("panel value is not a text");
}

}  // namespace game
