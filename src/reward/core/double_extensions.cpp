#include "reward/core/double_extensions.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/text/number_format.h"
#include "reward/core/frame_const.h"

namespace reward {

namespace {

using platform::text::Culture;

const Culture& Named(std::string_view name) {
  const Culture* culture = Culture::Find(name);
  return culture ? *culture : Culture::Invariant();
}

// Truncation toward zero; saturates out of range and reads NaN as 0 instead of being undefined.
std::int32_t TruncateToInt32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (x <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(x);
}

// `scaled` is the amount already multiplied by 10^decimals. The division is done in single
// precision on purpose: the shown texts carry that precision.
double Cut(double scaled, float divisor) {
  const float whole = static_cast<float>(TruncateToInt32(scaled));
  return static_cast<double>(whole / divisor);
}

// Amount divided by `unit`, cut to 2 decimals.
double CutScaled(double amount, double unit) {
  return Cut(amount / unit * 100.0, 100.0f);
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
  if (amount < 0.001) return Format(amount, kTierFormats[0], culture);
  if (amount < 0.01) return Format(Cut(amount * 1000.0, 1000.0f), kTierFormats[1], culture);
  if (amount < 1000) return Format(Cut(amount * 100.0, 100.0f), kTierFormats[2], culture);
  if (amount < 1e6) return Format(CutScaled(amount, 1e3), kTierFormats[3], culture);
  if (amount < 1e9) return Format(CutScaled(amount, 1e6), kTierFormats[4], culture);
  if (amount < 1e12) return Format(CutScaled(amount, 1e9), kTierFormats[5], culture);
  if (amount < 1e15) return Format(CutScaled(amount, 1e12), kTierFormats[6], culture);
  if (amount < 1e18) return Format(CutScaled(amount, 1e15), kTierFormats[7], culture);
  return Format(amount / 1e18, kTierFormats[8], culture);
}

std::string DoubleExtensions::ToIDRString(double amount) {
  const Culture& culture = idCultureInfo();
  if (amount < 1) return Format(amount, kTierFormats[0], culture);
  if (amount < 1e6) return platform::text::FormatNumber(TruncateToInt32(amount), kIdrIntegerFormat, culture);
  if (amount < 1e9) return Format(CutScaled(amount, 1e6), kIdrMillionsFormat, culture);
  return Format(CutScaled(amount, 1e9), kIdrBillionsFormat, culture);
}

std::optional<double> DoubleExtensions::ParseToDouble(std::string_view amount) {
  return platform::text::ParseDouble(amount, zhCultureInfo());
}

}  // namespace reward
