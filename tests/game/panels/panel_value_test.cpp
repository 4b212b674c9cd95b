/*
 * Pins how ConvertValue turns a PanelValue into an int, float, bool, string or shared pointer, and
 * which values make it throw PanelValueError instead.
 */
#include "game/panels/panel_value.h"

#include <gtest/gtest.h>

using game::ConvertValue;
using game::PanelValue;
using game::PanelValueError;

namespace {

// Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and negatives mirror that. An
// unset value counts as 0, and spaces around a number in text are ignored.
TEST(PanelValueTest, WholeNumberConversions) {
  struct Case {
    PanelValue in;
    int expected;
  } cases[] = {
      {PanelValue{}, 0},
      {PanelValue{2.5}, 2},
      {PanelValue{3.5}, 4},
      {PanelValue{-2.5}, -2},
      {PanelValue{-3.5}, -4},
      {PanelValue{2.6}, 3},
      {PanelValue{true}, 1},
      {PanelValue{std::int64_t{7}}, 7},
      {PanelValue{std::string(" 42 ")}, 42},
      {PanelValue{std::string("-3")}, -3},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertValue<int>(c.in), c.expected) << game::ToText(c.in);
}

TEST(PanelValueTest, OtherConversions) {
  EXPECT_FLOAT_EQ(ConvertValue<float>(PanelValue{std::string("1.25")}), 1.25f);
  EXPECT_FLOAT_EQ(ConvertValue<float>(PanelValue{std::int64_t{3}}), 3.0f);
  EXPECT_TRUE(ConvertValue<bool>(PanelValue{std::string("TRUE")}));
  EXPECT_FALSE(ConvertValue<bool>(PanelValue{std::string("false")}));
  EXPECT_EQ(ConvertValue<std::string>(PanelValue{std::int64_t{5}}), "5");
  EXPECT_EQ(ConvertValue<std::string>(PanelValue{}), "");
  auto obj = std::make_shared<int>(9);
  EXPECT_EQ(ConvertValue<std::shared_ptr<void>>(PanelValue{std::shared_ptr<void>(obj)}), obj);
}

TEST(PanelValueTest, UnconvertibleValuesThrow) {
  // The number 2.5 rounds to 2, but the text "2.5" is refused for an int, so text must already
  // hold a whole number.
  EXPECT_THROW(ConvertValue<int>(PanelValue{std::string("2.5")}), PanelValueError);
  EXPECT_THROW(ConvertValue<int>(PanelValue{std::string("abc")}), PanelValueError);
  EXPECT_THROW(ConvertValue<bool>(PanelValue{std::string("yes")}), PanelValueError);
  EXPECT_THROW(ConvertValue<float>(PanelValue{std::shared_ptr<void>(std::make_shared<int>(1))}),
               PanelValueError);
  // A plain number is not wrapped into an object pointer.
  EXPECT_THROW(ConvertValue<std::shared_ptr<void>>(PanelValue{1.0}), PanelValueError);
}

}  // namespace
