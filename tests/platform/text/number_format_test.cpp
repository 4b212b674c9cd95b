/*
 * Checks number formatting and parsing against fixed expected strings, then the choice of a
 * culture by name or by device language and country. Table rows pass through C, which turns a
 * culture name into the Culture handed to FormatNumber or ParseDouble, so a failing row can come
 * from the lookup as well as from the formatting. Doubles, floats and integers have separate tests
 * because the same format can give different digits for each. The last test changes the device
 * culture, which Culture::Current reads, and leaves it at the invariant one.
 */
#include "platform/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using platform::text::Culture;
using platform::text::FormatNumber;
using platform::text::ParseDouble;

// Finds a culture for a table row. An unknown name is recorded as a failure but still yields the
// invariant culture, so the remaining rows run instead of dereferencing null.
const Culture& C(const char* name) {
  const Culture* c = Culture::Find(name);
  EXPECT_NE(c, nullptr) << name;
  return c ? *c : Culture::Invariant();
}

// U+00A0 in UTF-8, two bytes. In ru-RU it separates groups and also stands between a number and
// its percent sign, so an ordinary space in the expected text would not match.
constexpr const char* kNbsp = "\xC2\xA0";

// The expected text is a std::string because some rows are joined from pieces around kNbsp.
struct Case {
  double value;
  const char* format;
  const char* culture;
  std::string expected;
};

TEST(TextNumberFormat, DoublesByPatternAndCulture) {
  // Some rows show a rule by contrast. 1.005 gives 1.00 with F2, which rounds the exact binary
  // value, but 1.01 with 0.00, which first cuts to 1.00500000000000 and then rounds the half up. A
  // comma after the last digit place divides by 1000: 1234567 becomes 1234.567 and prints as
  // 1,235K. Sections are chosen after rounding, so -0.001 under 0.00;(0.00);zero takes the zero
  // section. en-IN groups three digits, then two: 12,34,567.5.
  const std::vector<Case> cases = {
      // Fixed, grouped and percent, rounding the exact value with halves away from zero.
      {1234.5678, "F2", "", "1234.57"},
      {1234.5678, "F", "", "1234.57"},
      {0.125, "F2", "", "0.13"},
      {2.5, "F0", "", "3"},
      {-2.5, "F0", "", "-3"},
      {1.005, "F2", "", "1.00"},  // 1.00499999999999989...
      {-0.001, "F2", "", "0.00"},
      {2.675, "F2", "", "2.67"},  // 2.67499999999999982...
      {999.9951, "F2", "", "1000.00"},
      {1234567.891, "N0", "", "1,234,568"},
      {1234.5, "N2", "en-US", "1,234.50"},
      {1234.5, "N2", "id-ID", "1.234,50"},
      {1234.5, "N2", "pt-BR", "1.234,50"},
      {1234.5, "N2", "es-MX", "1,234.50"},
      {1234.5, "N2", "ru-RU", std::string("1") + kNbsp + "234,50"},
      {1234.5, "N2", "tr-TR", "1.234,50"},
      {1234.5, "N2", "vi-VN", "1.234,50"},
      {1234.5, "N2", "th-TH", "1,234.50"},
      {1234.5, "N2", "ja-JP", "1,234.50"},
      {1234.5, "N2", "ko-KR", "1,234.50"},
      {1234.5, "N2", "zh-CN", "1,234.50"},
      {-1234567.5, "N1", "en-IN", "-12,34,567.5"},
      {0.4567, "P1", "", "45.7 %"},
      {0.4567, "P1", "en-US", "45.7%"},
      {0.4567, "P1", "tr-TR", "%45,7"},
      {0.4567, "P1", "ru-RU", std::string("45,7") + kNbsp + "%"},
      {-0.5, "P0", "en-US", "-50%"},
      {1234.5678, "E2", "", "1.23E+003"},
      {-0.00012, "e3", "", "-1.200e-004"},
      // General: shortest round trip, and significant digits.
      {0.1 + 0.2, "", "", "0.30000000000000004"},
      {1e15, "", "", "1E+15"},
      {123456789012345.0, "", "", "123456789012345"},
      {1e-5, "", "", "1E-05"},
      {0.0001, "", "", "0.0001"},
      {-0.0, "", "", "0"},
      {2.5, "R", "de-DE", "2,5"},
      {1234.5678, "G3", "", "1.23E+03"},
      {1234.5678, "G6", "", "1234.57"},
      {0.000012345, "g2", "", "1.2e-05"},
      // Custom patterns.
      {1234.5, "#,##0.00", "", "1,234.50"},
      {1234.5, "#,##0.00", "id-ID", "1.234,50"},
      {1234.5, "#,##0.00", "ru-RU", std::string("1") + kNbsp + "234,50"},
      {1234.5, "#,##0.##", "pt-BR", "1.234,5"},
      {0.5, "#.##", "", ".5"},
      {0, "#", "", ""},
      {0, "0.00", "", "0.00"},
      {12, "000", "", "012"},
      {1.005, "0.00", "", "1.01"},  // fifteen significant digits first, as the engine does
      {1234567, "#,##0,\"K\"", "", "1,235K"},
      {1234567890, "#,##0,,'M'", "", "1,235M"},
      {1234, "00-00", "", "12-34"},
      {1234, "0\\#", "", "1234#"},
      {-5, "0;(0);zero", "", "(5)"},
      {0, "0;(0);zero", "", "zero"},
      {-0.001, "0.00;(0.00);zero", "", "zero"},
      {-1.5, "0.0", "", "-1.5"},
      {0.256, "0%", "", "26%"},
      {0.256, "0.0\xE2\x80\xB0", "", "256.0\xE2\x80\xB0"},
      {12345.678, "0.0E+0", "", "1.2E+4"},
      {12345.678, "0.00e-00", "", "1.23e04"},
      {0.00012, "0.0E+00", "", "1.2E-04"},
      {12.5, ".00", "", "12.50"},
  };
  for (const auto& c : cases) {
    // std::to_string prints six decimals, so 0.000012345 shows as 0.000012; the format and culture
    // are what identify a row.
    SCOPED_TRACE(std::string(c.format) + " / " + c.culture + " / " + std::to_string(c.value));
    EXPECT_EQ(FormatNumber(c.value, c.format, C(c.culture)), c.expected);
  }
}

// A float has to keep its own overload: 0.1f widened to double would need many more digits for a
// round trip than the plain 0.1 expected here.
TEST(TextNumberFormat, FloatsUseTheirOwnDigits) {
  EXPECT_EQ(FormatNumber(0.1f), "0.1");
  // A fixed format shows the exact stored value, about 0.10000000149, so ten decimals end in 15.
  EXPECT_EQ(FormatNumber(0.1f, "F10"), "0.1000000015");
  EXPECT_EQ(FormatNumber(0.1f, "0.0000000000"), "0.1000000000");  // seven digits in patterns
  // Size alone does not choose the exponent form: 1e7f has one significant digit and prints as
  // 1E+07, while the larger 16777216 needs all eight digits and stays plain.
  EXPECT_EQ(FormatNumber(1e7f), "1E+07");
  EXPECT_EQ(FormatNumber(16777216.0f), "16777216");
  EXPECT_EQ(FormatNumber(1234567.0f), "1234567");
  EXPECT_EQ(FormatNumber(12.34f, "F2"), "12.34");
  EXPECT_EQ(FormatNumber(std::numeric_limits<float>::quiet_NaN()), "NaN");
  // The format is ignored for values that are not finite.
  EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "F2"), "-Infinity");
}

TEST(TextNumberFormat, Integers) {
  EXPECT_EQ(FormatNumber(42, "D5"), "00042");
  EXPECT_EQ(FormatNumber(-42, "D5"), "-00042");
  EXPECT_EQ(FormatNumber(255, "X"), "FF");
  EXPECT_EQ(FormatNumber(255, "x4"), "00ff");
  // Hex shows the two's complement at the width of the argument type, so -1 gives eight digits as
  // an int and sixteen as an int64.
  EXPECT_EQ(FormatNumber(-1, "X"), "FFFFFFFF");
  EXPECT_EQ(FormatNumber(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(FormatNumber(1234567, "N0", C("de-DE")), "1.234.567");
  EXPECT_EQ(FormatNumber(5, "F"), "5.00");
  // The smallest int64 has no positive counterpart in its type, so its digits cannot be had by
  // simply negating it.
  EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  // Going through double would round this value to 2^64 and end in 616, so integers must keep
  // their own digits.
  EXPECT_EQ(FormatNumber(std::numeric_limits<std::uint64_t>::max(), "N0"), "18,446,744,073,709,551,615");
  EXPECT_EQ(FormatNumber(123456789, ""), "123456789");
  EXPECT_EQ(FormatNumber(12345, "G3"), "1.23E+04");
  // The trailing comma scales 1500 to 1.5, and the half rounds away from zero to 2.
  EXPECT_EQ(FormatNumber(1500, "#,##0,K"), "2K");
  // A negative section receives the magnitude and supplies its own sign text, so no minus is added
  // in front.
  EXPECT_EQ(FormatNumber(-7, "#;minus #"), "minus 7");
}

// Text that is not wholly a number gives no value. A number too large or too small for a double
// still parses, to infinity or to zero.
TEST(TextNumberFormat, ParseDoubleInCultures) {
  struct P {
    const char* text;
    const char* culture;
    std::optional<double> expected;
  };
  // The same text can be valid in one culture only: 1.234,5 is 1234.5 in id-ID but refused in
  // zh-CN, where the dot is the decimal point. ru-RU accepts a plain space as well as U+00A0
  // between groups. The literal with that character is split because a hex escape would otherwise
  // swallow the digits 234 after it.
  const std::vector<P> cases = {
      {"1234.5", "", 1234.5},
      {" 1,234.5 ", "", 1234.5},
      {"-3e2", "", -300},
      {"+0.25", "", 0.25},
      {"1.234,5", "id-ID", 1234.5},
      {"1.234,5", "zh-CN", std::nullopt},
      {"1,234.5", "zh-CN", 1234.5},
      {"1 234,5", "ru-RU", 1234.5},
      {"1\xC2\xA0"
       "234,5",
       "ru-RU", 1234.5},
      {"2,5", "pt-BR", 2.5},
      {"", "", std::nullopt},
      {"abc", "", std::nullopt},
      {"1.2.3", "", std::nullopt},
      {"12abc", "", std::nullopt},
      {".5", "", 0.5},
      {"1e999", "", HUGE_VAL},
      {"1e-999", "", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.culture);
    EXPECT_EQ(ParseDouble(c.text, C(c.culture)), c.expected);
  }
  // NaN is not equal to itself, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
}

// ForDevice ignores case and always has a culture to return in these rows, falling back from the
// exact pair to the language and then to the invariant one.
TEST(TextCulture, DeviceCultureFromLanguageAndCountry) {
  EXPECT_EQ(Culture::ForDevice("pt", "BR").name, "pt-BR");
  EXPECT_EQ(Culture::ForDevice("PT", "br").name, "pt-BR");
  EXPECT_EQ(Culture::ForDevice("in", "ID").name, "id-ID");  // the old code for Indonesian
  EXPECT_EQ(Culture::ForDevice("en", "ZZ").name, "en-US");  // the language's main culture
  EXPECT_EQ(Culture::ForDevice("xx", "YY").name, "");       // unknown: invariant
  EXPECT_EQ(Culture::ForDevice("", "").name, "");
  EXPECT_EQ(Culture::Find("pt_br")->name, "pt-BR");
  // Unlike ForDevice, Find reports an unknown name with null; a caller has to check for it.
  EXPECT_EQ(Culture::Find("xx-XX"), nullptr);

  Culture::SetDevice("id", "ID");
  EXPECT_EQ(FormatNumber(1234.5, "N1", Culture::Current()), "1.234,5");
  Culture::SetDevice("zz", "");
  // Compares addresses: the fallback is the shared invariant object itself, not a copy of it.
  EXPECT_EQ(&Culture::Current(), &Culture::Invariant());
  for (const char* name :
       {"en-US", "id-ID", "pt-BR", "es-MX", "ru-RU", "tr-TR", "vi-VN", "th-TH", "ja-JP", "ko-KR", "zh-CN"}) {
    EXPECT_NE(Culture::Find(name), nullptr) << name;
  }
}

}  // namespace
