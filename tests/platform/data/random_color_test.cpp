/*
 * Checks the random generator and the HTML colour parser through their public calls. The random
 * tests use fixed seeds or scripted raw values, so results repeat from run to run. One of them
 * replaces the process-wide current generator and has to put it back before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <numeric>
#include <set>
#include <vector>

#include "platform/data/random.h"
#include "platform/text/html_color.h"

namespace {
using platform::Color;
using platform::Random;

// Plays back scripted raw values.
class ScriptedRandom : public Random {
 public:
  // The seed passed to the base does not matter, because the override below supplies the raw
  // values.
  explicit ScriptedRandom(std::deque<std::uint32_t> values) : Random(0), values_(std::move(values)) {}
  std::uint32_t NextUInt32() override {
    // front() on an empty deque is undefined, so a script must hold at least as many values as the
    // test draws.
    std::uint32_t v = values_.front();
    values_.pop_front();
    return v;
  }

 private:
  std::deque<std::uint32_t> values_;
};

TEST(DataRandom, SeededSequencesRepeat) {
  Random a(42), b(42), c(43);
  std::vector<int> va, vb, vc;
  for (int i = 0; i < 50; ++i) {
    va.push_back(a.Range(0, 1000));
    vb.push_back(b.Range(0, 1000));
    vc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(va, vb);
  EXPECT_NE(va, vc);
  a.Seed(42);
  // Seeding again restarts the sequence from its first value.
  EXPECT_EQ(a.Range(0, 1000), va[0]);
}

TEST(DataRandom, IntRangeExcludesTheMaximum) {
  Random r(7);
  std::array<int, 3> counts{};
  for (int i = 0; i < 30000; ++i) {
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++counts[static_cast<std::size_t>(v)];
  }
  // Expects 30000 / 3 draws per value. The tolerance of 500 is about six standard deviations.
  for (int n : counts) EXPECT_NEAR(n, 10000, 500);
  EXPECT_EQ(r.Range(5, 5), 5);
  std::set<int> reversed;
  for (int i = 0; i < 1000; ++i) reversed.insert(r.Range(5, 2));
  // With reversed bounds the first one is still included and the second excluded: 5, 4 and 3, but
  // not 2.
  EXPECT_EQ(reversed, (std::set<int>{3, 4, 5}));
  for (int i = 0; i < 1000; ++i) {
    // The width of this range does not fit an int, so computing it in int would overflow.
    int v = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(v, std::numeric_limits<int>::max());
  }
  EXPECT_EQ(r.Range(-3, -2), -3);
}

TEST(DataRandom, FloatRangeIncludesBothEnds) {
  // One raw value per draw: the largest must reach the upper end exactly, zero the lower end, and
  // 0x80000000 the middle.
  ScriptedRandom ends({0xFFFFFFFFu, 0u, 0xFFFFFFFFu, 0x80000000u});
  EXPECT_EQ(ends.Range(2.0f, 3.0f), 3.0f);
  EXPECT_EQ(ends.Range(2.0f, 3.0f), 2.0f);
  EXPECT_EQ(ends.Value(), 1.0f);
  EXPECT_NEAR(ends.Value(), 0.5f, 1e-6f);
  Random r(3);
  for (int i = 0; i < 10000; ++i) {
    float v = r.Range(-1.5f, 0.25f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 0.25f);
  }
}

TEST(DataRandom, NewGeneratorsTakeSeedsFromTheCurrentSource) {
  auto draw = [] {
    // Deriving advances the current source, so two draws in a row differ while reseeding that
    // source replays both.
    Random derived = Random::Derive();
    std::vector<int> order(10);
    std::iota(order.begin(), order.end(), 0);
    derived.Shuffle(order.begin(), order.end());
    return order;
  };
  Random::SetCurrent(std::make_shared<Random>(2024));
  auto first = draw();
  auto second = draw();
  Random::SetCurrent(std::make_shared<Random>(2024));
  EXPECT_EQ(draw(), first);
  EXPECT_EQ(draw(), second);
  EXPECT_NE(first, second);
  auto sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Stops later tests from drawing on this seeded generator.
  Random::SetCurrent(nullptr);
}

TEST(DataColor, HtmlColourParse) {
  struct Case {
    const char* text;
    bool ok;
    Color expected;
  };
  // Short forms double each digit, so 8 becomes 0x88, which is 136. Without alpha digits the
  // colour is opaque.
  const std::vector<Case> cases = {
      {"#FF8000", true, {1, 128 / 255.0f, 0, 1}},
      {"#ff800080", true, {1, 128 / 255.0f, 0, 128 / 255.0f}},
      {"#F80", true, {1, 136 / 255.0f, 0, 1}},
      {"#F808", true, {1, 136 / 255.0f, 0, 136 / 255.0f}},
      {"red", true, {1, 0, 0, 1}},
      {"Yellow", true, {1, 1, 0, 1}},
      {"orange", true, {1, 165 / 255.0f, 0, 1}},
      {"grey", true, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
      {"", false, {0, 0, 0, 0}},
      {"#", false, {0, 0, 0, 0}},
      {"#12345", false, {0, 0, 0, 0}},
      {"#GG0000", false, {0, 0, 0, 0}},
      {"FF0000", false, {0, 0, 0, 0}},
      {"notacolour", false, {0, 0, 0, 0}},
      {"#FF0000 ", false, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as white so that a failed parse has to overwrite it with clear.
    Color out = Color::white;
    EXPECT_EQ(platform::TryParseHtmlColor(c.text, out), c.ok);
    EXPECT_EQ(out, c.expected);
  }
  // The constant differs from the HTML name "yellow", which parses to (1, 1, 0).
  EXPECT_EQ(Color::yellow, Color(1, 0.92f, 0.016f, 1));
  EXPECT_EQ(Color::clear, Color(0, 0, 0, 0));
  EXPECT_EQ(Color::grey, Color::gray);
  EXPECT_EQ(Color(0.5f, 0.5f, 0.5f).a, 1.0f);
}

}  // namespace
