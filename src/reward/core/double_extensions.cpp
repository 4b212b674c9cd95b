#include "reward/core/double_extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"

#include "platform/text/number_format.h"
#include "reward/core/frame_const.h"

namespace reward {

namespace {

using platform::text::Culture;

const Culture& Named(std::string_view name) {
  const Culture* culture = Culture::Find(name);
  return culture ? *culture : Culture::Invariant();
}

// The amount's first 15 significant decimal digits: a double carries no more, and cutting its
// binary value instead would turn 0.29 (0.28999...) into 0.28.
struct Decimal {
  double value = 0;    // the amount read back from those digits
  std::string digits;  // 15 digits, the first non-zero unless the amount is 0
  int pointAt = 0;     // digits before the decimal point (may be negative or above 15)
};

Decimal ToDecimal(double amount) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(amount));
  Decimal d;
  d.value = std::copysign(std::strtod(buf, nullptr), amount);
  const std::string text(buf);
  const std::size_t e = text.find('e');
  d.digits = text.substr(0, 1) + text.substr(2, e - 2);
  d.pointAt = std::atoi(text.c_str() + e + 1) + 1;
  return d;
}

// The (positive) amount / 10^unitExponent with the digits beyond `decimals` dropped.
double Cut(const Decimal& d, int unitExponent, int decimals) {
  const int point = d.pointAt - unitExponent;
  const int keep = std::min(static_cast<int>(d.digits.size()), point + decimals);
  if (keep <= 0) return 0;
  const std::string text =
      d.digits.substr(0, static_cast<std::size_t>(keep)) + "e" + std::to_string(point - keep);
  return std::strtod(text.c_str(), nullptr);
}

std::string Format(double value, std::string_view format, const Culture& culture) {
  return platform::text::FormatNumber(value, format, culture);
}

}  // namespace

const Culture& DoubleExtensions::idCultureInfo() {
  static const Culture& culture = Named(kIdCultureName);
  return culture;
}

const Culture& DoubleExtensions::zhCultureInfo() {
  static const Culture& culture = Named(kZhCultureName);
  return culture;
}

std::string DoubleExtensions::ToCurrencyString(double amount, bool isAdjust) {
  if (isAdjust && FrameConst::loginInfo && FrameConst::loginInfo->accountDto.currency == kIdrCurrencyCode) {
    return ToIDRString(amount);
  }
  const Culture& culture = Culture::Current();
  if (!std::isfinite(amount)) return Format(amount, kTierFormats[0], culture);
  // The tier is chosen by the 15-digit value, so 999.9999999999999 shows as 1K, not 999.99.
  const Decimal d = ToDecimal(amount);
  const double v = d.value;
  if (v < 0.001) return Format(amount, kTierFormats[0], culture);
  if (v < 0.01) return Format(Cut(d, 0, 3), kTierFormats[1], culture);
  if (v < 1000) return Format(Cut(d, 0, 2), kTierFormats[2], culture);
  if (v < 1e6) return Format(Cut(d, 3, 2), kTierFormats[3], culture);
  if (v < 1e9) return Format(Cut(d, 6, 2), kTierFormats[4], culture);
  if (v < 1e12) return Format(Cut(d, 9, 2), kTierFormats[5], culture);
  if (v < 1e15) return Format(Cut(d, 12, 2), kTierFormats[6], culture);
  if (v < 1e18) return Format(Cut(d, 15, 2), kTierFormats[7], culture);
  return Format(v / 1e18, kTierFormats[8], culture);
}

std::string DoubleExtensions::ToIDRString(double amount) {
  const Culture& culture = idCultureInfo();
  if (!std::isfinite(amount)) return Format(amount, kTierFormats[0], culture);
  const Decimal d = ToDecimal(amount);
  if (d.value < 1) return Format(amount, kTierFormats[0], culture);
  if (d.value < 1e6) return Format(Cut(d, 0, 0), kIdrIntegerFormat, culture);
  if (d.value < 1e9) return Format(Cut(d, 6, 2), kIdrMillionsFormat, culture);
  return Format(Cut(d, 9, 2), kIdrBillionsFormat, culture);
}

double DoubleExtensions::ParseToDouble(std::string_view amount) {
  if (auto v = platform::text::ParseDouble(amount, zhCultureInfo())) return *v;
  // The text itself is not logged: it may be a player's balance.
  platform::Log::Warning("DoubleExtensions: a money text that is not a number reads as 0");
  return 0;
}

}  // namespace reward
