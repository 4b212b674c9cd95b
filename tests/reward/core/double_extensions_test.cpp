#include "reward/core/double_extensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/text/culture.h"
#include "reward/core/frame_const.h"
#include "reward/core/login_info.h"

namespace {

using platform::text::Culture;
using reward::DoubleExtensions;
using reward::FrameConst;

class DoubleExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameConst::loginInfo.reset(); }
  void TearDown() override {
    FrameConst::loginInfo.reset();
    Culture::SetCurrent(previous);
  }
  static void UseCulture(std::string_view name) {
    const Culture* culture = name.empty() ? &Culture::Invariant() : Culture::Find(name);
    ASSERT_NE(culture, nullptr) << name;
    Culture::SetCurrent(*culture);
  }
  static void LoginWithCurrency(std::string currency) {
    reward::LoginInfo info;
    info.accountDto.currency = std::move(currency);
    FrameConst::loginInfo = info;
  }

  Culture previous = Culture::Current();
};

TEST_F(DoubleExtensionsTest, TiersCutAndScaleInTheCurrentCulture) {
  struct Case {
    double amount;
    std::string invariant;
    std::string ptBR;  // decimal comma
  };
  for (const Case& c : {
           Case{0.0005, "0.0005", "0,0005"},  // tier 1: unchanged
           Case{-5, "-5", "-5"},
           Case{-1234.5, "-1234.5", "-1234,5"},
           Case{0, "0", "0"},
           Case{0.001, "0.001", "0,001"},
           Case{0.0059, "0.005", "0,005"},  // cut, not rounded
           Case{0.00999, "0.009", "0,009"},
           Case{0.01, "0.01", "0,01"},
           Case{0.999, "0.99", "0,99"},
           Case{0.29, "0.29", "0,29"},  // cut in decimal digits, not on the binary 0.28999...
           Case{2.3, "2.3", "2,3"},
           Case{4350, "4.35K", "4,35K"},
           Case{0.57, "0.57", "0,57"},
           Case{999.9999999999999, "1K", "1K"},  // 15 significant digits decide the tier
           Case{3e9 - 0.001, "2.99B", "2,99B"},  // beyond a 32-bit int on the way
           Case{12.349, "12.34", "12,34"},
           Case{999.999, "999.99", "999,99"},
           Case{1000, "1K", "1K"},  // bounds are exclusive
           Case{1234.56, "1.23K", "1,23K"},
           Case{999999, "999.99K", "999,99K"},
           Case{1e6, "1M", "1M"},
           Case{2500000000, "2.5B", "2,5B"},
           Case{1.5e12, "1.5T", "1,5T"},
           Case{7.259e15, "7.25Qa", "7,25Qa"},
           Case{3e18, "3Qi", "3Qi"},
           Case{1.23456e19, "12.35Qi", "12,35Qi"},  // the top tier is rounded, not cut
       }) {
    SCOPED_TRACE(c.amount);
    UseCulture("");
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, false), c.invariant);
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, true), c.invariant) << "no login: no adjustment";
    UseCulture("pt-BR");
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, false), c.ptBR);
  }
}

TEST_F(DoubleExtensionsTest, EachCultureWritesItsOwnSeparators) {
  struct Case {
    std::string culture;
    std::string small;  // 12.349
    std::string large;  // 1234.56
  };
  for (const Case& c : {
           Case{"en-US", "12.34", "1.23K"},
           Case{"id-ID", "12,34", "1,23K"},
           Case{"de-DE", "12,34", "1,23K"},
           Case{"ru-RU", "12,34", "1,23K"},
           Case{"th-TH", "12.34", "1.23K"},
       }) {
    SCOPED_TRACE(c.culture);
    UseCulture(c.culture);
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(12.349, false), c.small);
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(1234.56, false), c.large);
  }
}

TEST_F(DoubleExtensionsTest, RupiahAccountsGetTheirOwnFormatOnlyWhenAdjusted) {
  struct Case {
    double amount;
    std::string idr;         // isAdjust true, rupiah account
    std::string unadjusted;  // isAdjust false, invariant culture
  };
  for (const Case& c : {
           Case{0.5, "0,5", "0.5"},
           Case{-3.25, "-3,25", "-3.25"},
           Case{1, "1", "1"},
           Case{15000.7, "15.000", "15K"},
           Case{999999.9, "999.999", "999.99K"},
           Case{1e6, "1jt", "1M"},
           Case{2345678, "2,34jt", "2.34M"},
           Case{1.5e9, "1,5M", "1.5B"},
       }) {
    SCOPED_TRACE(c.amount);
    UseCulture("");
    LoginWithCurrency(std::string(DoubleExtensions::kIdrCurrencyCode));
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, true), c.idr);
    EXPECT_EQ(DoubleExtensions::ToIDRString(c.amount), c.idr);
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, false), c.unadjusted);
    UseCulture("pt-BR");
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, true), c.idr) << "not the device culture";
    UseCulture("");
    LoginWithCurrency("BRL");
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, true), c.unadjusted);
    LoginWithCurrency("idr");
    EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, true), c.unadjusted) << "codes compare exactly";
  }
}

TEST_F(DoubleExtensionsTest, ParsingUsesTheFixedCulture) {
  struct Case {
    std::string text;
    double value;
    bool warns;
  };
  for (const Case& c : {
           Case{"12.34", 12.34, false},
           Case{"1,234.5", 1234.5, false},
           Case{" -7 ", -7, false},
           Case{"0", 0, false},
           Case{"", 0, true},
           Case{"abc", 0, true},
           Case{"12.3K", 0, true},
       }) {
    SCOPED_TRACE(c.text);
    UseCulture("pt-BR");  // the device culture must not matter
    platform::LogCapture logs;
    EXPECT_EQ(DoubleExtensions::ParseToDouble(c.text), c.value);
    EXPECT_EQ(logs.Count(platform::LogType::Warning), c.warns ? 1u : 0u);
    if (c.warns) {
      EXPECT_FALSE(logs.Contains("abc")) << "the text is not logged";
    }
  }
}

}  // namespace
