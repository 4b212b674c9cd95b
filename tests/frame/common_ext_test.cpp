/*
 * Checks the shared helpers for list texts, number formats, letter cases, collections, clicks and
 * views. The pure helpers are tested with tables of input and expected text, where each row pins
 * down one rule or edge. The money helpers get their rate, symbol and pattern from a port, which
 * the test empties, fills and empties again because it is global. The click tests build a small
 * object tree with a real audio manager and count the tap sounds that are requested. Their results
 * depend on game time, so they step the engine between clicks.
 */
#include "frame/common_ext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/audio_support.h"
#include "frame/audio/au_manager.h"
#include "frame_harness.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "support/engine_fixture.h"

namespace {

using frame::CommonExt;
using platform::LogType;

// Entries have the form ;key=value. A key matches only between a semicolon and an equals sign,
// which is why neither 11 nor the 1 inside 7=1=1 is taken for key 1. An unknown key is appended at
// the end.
TEST(CommonExtListTextTest, AddValAndGetVal) {
  struct Case {
    std::string text;
    std::string key;
    std::string val;
    std::string expected;
  };
  for (const Case& c : {
           Case{"", "1", "5", ";1=5"},
           Case{";1=5;2=7", "1", "9", ";1=9;2=7"},  // replaced in place, later entries kept
           Case{";11=3", "1", "4", ";11=3;1=4"},    // key 1 is not key 11
           Case{";2=1;3=x", "3", "yy", ";2=1;3=yy"},
           Case{";7=1=1", "1", "2", ";7=1=1;1=2"},  // a key inside a value is not a key
       }) {
    SCOPED_TRACE(c.text + " <- " + c.key);
    EXPECT_EQ(CommonExt::AddVal(c.text, c.key, std::string_view(c.val)), c.expected);
  }
  EXPECT_EQ(CommonExt::AddVal(";a=1", "b", 42), ";a=1;b=42");
  const std::string list = ";11=3;1=4;name=last";
  EXPECT_EQ(CommonExt::GetVal(list, "1"), "4");
  EXPECT_EQ(CommonExt::GetVal(list, 11), "3");
  EXPECT_EQ(CommonExt::GetVal(list, "name"), "last") << "the last entry runs to the end";
  // A missing key gives nullopt, which a caller can tell apart from an entry with an empty value.
  EXPECT_EQ(CommonExt::GetVal(list, "2"), std::nullopt);
  EXPECT_EQ(CommonExt::GetVal("", "1"), std::nullopt);
}

TEST(CommonExtListTextTest, MarkedValues) {
  std::string set = CommonExt::SetVal(CommonExt::SetVal("", "abc"), "7");
  EXPECT_TRUE(CommonExt::HasVal(set, "abc"));
  EXPECT_TRUE(CommonExt::HasVal(set, "7"));
  // Only whole values match; a part of a stored value, at its start or its end, does not.
  EXPECT_FALSE(CommonExt::HasVal(set, "ab"));
  EXPECT_FALSE(CommonExt::HasVal(set, "bc"));
}

TEST(CommonExtNumberTest, UUFmtAbbreviates) {
  struct Case {
    std::int64_t i;
    const char* text;
  };
  // Values below 1000, negative ones included, stay as they are. Whole multiples lose their
  // decimals, 1500 keeps two (1.50K) and 15500 keeps one (15.5K). The unit is chosen before
  // rounding, so 999999 becomes 1000K and not 1M.
  for (const Case& c : {Case{999, "999"}, Case{-5000, "-5000"}, Case{0, "0"}, Case{1000, "1K"},
                        Case{1500, "1.50K"}, Case{1234, "1.23K"}, Case{15000, "15K"}, Case{15500, "15.5K"},
                        Case{999999, "1000K"}, Case{2500000, "2.50M"}, Case{3000000000LL, "3B"}}) {
    EXPECT_EQ(CommonExt::UUFmt(c.i), c.text) << c.i;
  }
}

TEST(CommonExtNumberTest, CDFmtBuildsCountdownTexts) {
  struct Case {
    std::int64_t i;
    bool shortest;
    bool days;
    const char* text;
  };
  // Without days the minutes run on past 59: 3725 = 62 x 60 + 5 gives 62:05. With days, hours get
  // their own field, and 90061 = 86400 + 3600 + 60 + 1 gives 1 day 01:01:01. The shortest form
  // shows bare seconds, so 75 stays 75.
  for (const Case& c :
       {Case{3725, false, false, "62:05"}, Case{7200, false, false, "120:00"}, Case{5, false, false, "00:05"},
        Case{5, true, false, "05"}, Case{75, true, true, "75"}, Case{90061, false, true, "1 day 01:01:01"},
        Case{172800, false, true, "2 days 00:00:00"}, Case{3725, false, true, "01:02:05"},
        Case{36000, false, true, "10:00:00"}}) {
    EXPECT_EQ(CommonExt::CDFmt(c.i, c.shortest, c.days), c.text) << c.i << " " << c.shortest << c.days;
  }
}

TEST(CommonExtNumberTest, PaddingAndOtherFormats) {
  struct Case {
    std::int64_t i;
    int num;
    const char* text;
  };
  // Padding never cuts a number: 1234 at width 3 stays whole. Width 5 still pads, while at width 6
  // the 7 comes back unpadded.
  for (const Case& c : {Case{7, 3, "007"}, Case{1234, 3, "1234"}, Case{7, 6, "7"}, Case{10, 2, "10"},
                        Case{9, 2, "09"}, Case{0, 5, "00000"}, Case{99, 3, "099"}, Case{7, 1, "7"}}) {
    EXPECT_EQ(CommonExt::padding(c.i, c.num), c.text) << c.i << "/" << c.num;
  }
  EXPECT_EQ(CommonExt::CFmt(1234567), "1,234,567");
  // The explicit 64-bit type selects the integer overload; the calls with an f suffix go to the
  // float one.
  EXPECT_EQ(CommonExt::Fmt(std::int64_t{1234567}, CommonExt::kTypeGrouped), "1,234,567");
  EXPECT_EQ(CommonExt::Fmt(std::int64_t{12}, CommonExt::kTypeUnit), "12%");
  EXPECT_EQ(CommonExt::Fmt(std::int64_t{12}, ""), "12");
  // A text that is none of the named types is used as a digit pattern, so 000 pads 12 to three
  // digits.
  EXPECT_EQ(CommonExt::Fmt(std::int64_t{12}, "000"), "012");
  EXPECT_EQ(CommonExt::Fmt(2.5f, CommonExt::kTypeFineUnit), "2.50%");
  EXPECT_EQ(CommonExt::Fmt(2.0f, CommonExt::kTypeUnit), "2%");
  // The plain type cuts the fraction off; rounding would give 10.
  EXPECT_EQ(CommonExt::Fmt(9.99f, CommonExt::kTypePlain), "9");
  // 0.125 has an exact binary form, so this is a true tie. Rounding to even would give 0.12.
  EXPECT_EQ(CommonExt::Fmt(0.125f, "0.00"), "0.13") << "halves away from zero";
  EXPECT_EQ(CommonExt::Trim000("1.000 2.00 3.0"), "1 2 3");
}

TEST(CommonExtNumberTest, MoneyTextsFollowTheCurrencyManager) {
  platform::Log::SetEchoToStderr(false);
  platform::LogCapture logs;
  // Starts without a provider to reach the fallbacks: a fixed text, zero, and the bare amount.
  // Across the three calls only one error is logged.
  frame::ports::Currency.Reset();
  EXPECT_EQ(CommonExt::CurrencyFmt(12345), CommonExt::kNoManagerText);
  EXPECT_EQ(CommonExt::Currency(12345), 0.0f);
  EXPECT_EQ(CommonExt::CurrencySymbol(7), "7");
  EXPECT_EQ(logs.Count(LogType::Error), 1u);

  // 10000 coins make one unit of money, so 12345 coins are 1.2345 and show as R$1.23.
  frame::ports::Currency.Set([] {
    return frame::CurrencyProvider{
        [](std::int64_t coins) { return static_cast<float>(coins) / 10000.0f; },
        [] { return std::string("R$"); },
        [] { return std::string("#,0.00"); },
    };
  });
  EXPECT_EQ(CommonExt::CurrencyFmt(12345), "R$1.23");
  EXPECT_EQ(CommonExt::Fmt(std::int64_t{25000}, CommonExt::kTypeMoney), "R$2.50");
  EXPECT_EQ(CommonExt::CurrencySymbol(1500), "R$1,500.00") << "the amount itself, not converted";
  EXPECT_FLOAT_EQ(CommonExt::Currency(5000), 0.5f);
  // The port outlives this test, so it is emptied again for the tests that follow.
  frame::ports::Currency.Reset();
  platform::Log::SetEchoToStderr(true);
}

TEST(CommonExtTextTest, CaseHelpersAndLetters) {
  platform::Log::SetEchoToStderr(false);
  platform::LogCapture logs;
  EXPECT_EQ(CommonExt::Capitalize("hello"), "Hello");
  EXPECT_EQ(CommonExt::Lowerize("Hello"), "hello");
  // The first word becomes lower case and each later word gets a capital in place of its
  // underscore. An underscore with nothing after it is kept, as the next line shows.
  EXPECT_EQ(CommonExt::Camelize("LUCKY_WHEEL_view"), "luckyWheelView");
  EXPECT_EQ(CommonExt::Camelize("trailing_"), "trailing_");
  EXPECT_EQ(CommonExt::One2A(1), "A");
  EXPECT_EQ(CommonExt::A2One("C"), 3);
  // Checked before the empty inputs, so the three errors counted below come from those alone.
  EXPECT_EQ(logs.Count(LogType::Error), 0u);
  EXPECT_EQ(CommonExt::Capitalize(""), "");
  EXPECT_EQ(CommonExt::Lowerize(""), "");
  EXPECT_EQ(CommonExt::A2One(""), 0);
  EXPECT_EQ(logs.Count(LogType::Error), 3u);
  platform::Log::SetEchoToStderr(true);
}

TEST(CommonExtCollectionTest, ShuffleIsAPermutationAndRepeatsWithASeed) {
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
  // Copied before the shuffle, so both start from the same order and the equal seed is what makes
  // the results match.
  std::vector<int> b = a;
  CommonExt::Shuffle(a, 42u);
  CommonExt::Shuffle(b, 42u);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  std::vector<int> head{1, 2, 3, 4, 5, 6};
  // With a count, only the first three elements are shuffled, and the tail must keep its order.
  CommonExt::Shuffle(head, 3, 7u);
  EXPECT_EQ(std::vector<int>(head.begin() + 3, head.end()), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(CommonExt::Join(std::vector<int>{1, 2, 3}, "-"), "1-2-3");
  platform::OrderedMap<std::string, int> empty;
  // An empty map gives no array at all, not an empty one.
  EXPECT_FALSE(CommonExt::ToArray(empty).has_value());
}

class CommonExtClickTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    // A real audio manager on the silent mixer: a tap is a request for its tap sound.
    world.library.AddClip("sounds/tap", 0.1);
    platform::GameObject::Create("audio")->AddComponent<frame::AuManager>();
    root = platform::GameObject::Create("root", nullptr, true);
    auto* child = platform::GameObject::Create("Btn", &root->transform(), true);
    button = child->AddComponent<platform::Button>();
    Step(30);  // past 0.4 s of game time: the first click is no double click
  }
  // Turns seconds into frames at 60 per second. The added 0.5 rounds to the nearest frame, as a
  // product just below a whole number would otherwise lose one: 0.3 s gives 18 frames.
  void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Counts requests by sound name in the library, so it does not depend on the sound being audible
  // or finished.
  int Taps() const {
    return static_cast<int>(std::count(world.library.asked.begin(), world.library.asked.end(), "sounds/tap"));
  }

  audiotest::AudioWorld world{engine, *host};
  platform::GameObject* root = nullptr;
  platform::Button* button = nullptr;
};

TEST_F(CommonExtClickTest, OnClickFindsTheChildAndPlaysTheTapUnlessSilenced) {
  int runs = 0;
  CommonExt::OnClick(
      root, [&] { ++runs; }, "Btn");
  CommonExt::OnClick(
      &root->transform(), [&] { ++runs; }, "Btn", true);
  // Both handlers sit on the same button, so one click runs both. The second was added with the
  // silent flag, hence two runs but one tap sound.
  button->onClick.Invoke();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(Taps(), 1);
  CommonExt::OnClick(
      root, [&] { ++runs; }, "Missing");
  // A child that cannot be found leads to a warning with its name, not a crash.
  EXPECT_EQ(logs.Count(LogType::Warning, "Missing"), 1u);
}

TEST_F(CommonExtClickTest, DoubleClicksWithinPointFourSecondsRunOnce) {
  int runs = 0;
  CommonExt::OnDoubleClick(
      root, [&] { ++runs; }, "Btn");
  button->onClick.Invoke();
  Wait(0.3f);
  button->onClick.Invoke();
  EXPECT_EQ(runs, 1);
  // The tap sounds once for the pair, not once for each click.
  EXPECT_EQ(Taps(), 1);
  // Puts the next click 0.5 s after the last one, so it cannot form a pair with it.
  Wait(0.5f);
  button->onClick.Invoke();
  Wait(0.5f);
  button->onClick.Invoke();
  EXPECT_EQ(runs, 1) << "clicks 0.5 s apart never count";
  // Both clicks now carry the same time. Their gap of zero is under 0.4 s, yet it must not count
  // as a double click.
  engine.time().timeScale = 0;
  button->onClick.Invoke();
  button->onClick.Invoke();
  EXPECT_EQ(runs, 1) << "nothing triggers while time stands still";
}

TEST_F(CommonExtClickTest, ViewShortcutsIgnoreMissingNodes) {
  auto* label =
      platform::GameObject::Create("Label", &root->transform(), true)->AddComponent<platform::Text>();
  CommonExt::SetText(&label->transform(), "hi");
  EXPECT_EQ(label->text(), "hi");
  // A bare nullptr would not say which overload is meant, so the casts pick one. Both calls must
  // simply do nothing.
  CommonExt::SetText(static_cast<platform::Transform*>(nullptr), "x");
  CommonExt::SetActive(static_cast<platform::GameObject*>(nullptr), false);
  CommonExt::SetActive(&label->transform(), false);
  EXPECT_FALSE(label->gameObject().activeSelf());
  CommonExt::SetColorAlpha(label, 0.25f);
  EXPECT_FLOAT_EQ(label->color.a, 0.25f);
  CommonExt::SetLocalY(&root->transform(), 3);
  CommonExt::MoveLocalXYZ(&root->transform(), 1, 1, 0);
  // SetLocalY sets y to 3 and MoveLocalXYZ adds to the position, so y ends at 3 + 1 = 4.
  EXPECT_EQ(root->transform().localPosition(), (platform::Vector3{1, 4, 0}));
}

}  // namespace
