#pragma once
// Money amounts as text. Amounts are cut (never rounded) in decimal digits, at the 15 significant
// digits a double holds, to a few decimals; large ones are
// scaled by powers of 1000 with a unit suffix; the rupiah has its own format. Texts are written in
// the device's current culture, the rupiah's in its own culture.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/culture.h"

namespace reward {

class DoubleExtensions {
 public:
  static constexpr std::string_view kIdCultureName = "id-ID";
  static constexpr std::string_view kZhCultureName = "zh-CN";
  // The account currency that takes the rupiah format; the login's currency table and the
  // withdrawal dispatch use the same code.
  static constexpr std::string_view kIdrCurrencyCode = "IDR";

  // One format per tier: below 0.001 (and negative), below 0.01, below 1000, then thousands,
  // millions, billions, trillions, quadrillions and everything above.
  static constexpr std::array<std::string_view, 9> kTierFormats = {
      "0.######", "0.###", "0.##", "0.##K", "0.##M", "0.##B", "0.##T", "0.##Qa", "0.##Qi"};
  static constexpr std::string_view kIdrIntegerFormat = "#,0";
  static constexpr std::string_view kIdrMillionsFormat = "0.##jt";
  static constexpr std::string_view kIdrBillionsFormat = "0.##M";

  // `isAdjust` asks for the account's currency format: the rupiah format for a rupiah account.
  // Without a login record the tiers apply.
  static std::string ToCurrencyString(double amount, bool isAdjust);
  static std::string ToIDRString(double amount);
  // Reads a money text in the fixed reading culture; 0, with a warning, when it is not a number.
  static double ParseToDouble(std::string_view amount);

  static const platform::text::Culture& idCultureInfo();
  static const platform::text::Culture& zhCultureInfo();
};

}  // namespace reward
