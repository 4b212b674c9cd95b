#pragma once
// The small value a panel show request or a node variable carries, and its conversions: between
// numeric types (fractions to whole numbers by round half to even), texts parsed in invariant form.
// A value that cannot be converted throws PanelValueError.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

namespace game {

using PanelValue =
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<void>>;

class PanelValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline bool IsNone(const PanelValue& v) {
  return std::holds_alternative<std::monostate>(v);
}

bool ToBool(const PanelValue& v);
std::int64_t ToInt(const PanelValue& v);
double ToDouble(const PanelValue& v);
std::string ToText(const PanelValue& v);

// The default of T for none, else the converted value. T: bool, integral, floating, std::string,
// std::shared_ptr<void>.
template <class T>
T ConvertValue(const PanelValue& v) {
  if (IsNone(v)) return T{};
  if constexpr (std::is_same_v<T, bool>) {
    return ToBool(v);
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(ToInt(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(ToDouble(v));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ToText(v);
  } else {
    if (auto* p = std::get_if<std::shared_ptr<void>>(&v)) return *p;
    throw PanelValueError("panel value is not an object");
  }
}

}  // namespace game
