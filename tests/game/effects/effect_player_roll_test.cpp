/*
 * Checks the number rolls that EffectPlayer::NumberAnim plays on a text, frame by frame. Record
 * samples the text and the promise after each engine frame, while Expected builds the same record
 * from a list of step values, and the two are compared whole. The remaining tests cover what
 * outlives a single roll: the last value stored under the text's key, the replacement of a running
 * roll, and the loss of the text or the host in mid-roll.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "effects_harness.h"
#include "frame/common_ext.h"
#include "platform/ui/graphic.h"

using frame::CommonExt;
using game::EffectPlayer;
using namespace platform;

namespace {

class EffectPlayerRollTest : public effectstest::EffectsTest {
 protected:
  Text* MakeText() {
    GameObject* go = GameObject::Create("label", canvasGo ? &canvasGo->transform() : nullptr, true);
    return go->AddComponent<Text>();
  }
};

// Expected texts: a step value written every second frame from the call on (frame 0), then the end
// value two frames after the last step, and the promise one frame after that.
struct Roll {
  std::vector<std::string> texts;  // text after the call (index 0) and after each frame
  // Stays -1 when the promise is still pending after the last recorded frame.
  int resolvedAt = -1;
};

// Samples once before stepping, because a roll writes its first value within the NumberAnim call.
// Index f of the texts is therefore the text after f frames.
Roll Record(Text& txt, const Promise<void>& done, Engine& engine, int frames) {
  Roll r;
  r.texts.push_back(txt.text());
  if (!done.IsPending()) r.resolvedAt = 0;
  for (int f = 1; f <= frames; ++f) {
    engine.Step(1);
    r.texts.push_back(txt.text());
    // Keeps the first frame at which the promise was seen settled; later frames must not overwrite
    // it.
    if (r.resolvedAt < 0 && !done.IsPending()) r.resolvedAt = f;
  }
  return r;
}

// Builds the record a correct roll must give, for integer and float steps alike. An empty step
// list means the end value from frame 0 on.
template <class T>
Roll Expected(const std::vector<T>& steps, T to, const std::string& fmt, int frames) {
  Roll r;
  const int n = static_cast<int>(steps.size());
  for (int f = 0; f <= frames; ++f) {
    // With five steps, frames 0 and 1 show steps[0], frames 8 and 9 show steps[4], and from frame
    // 10 on the end value is shown.
    r.texts.push_back(f < 2 * n ? CommonExt::Fmt(steps[f / 2], fmt) : CommonExt::Fmt(to, fmt));
  }
  // Five steps resolve at frame 11. With no steps the end value is written in the call and the
  // promise resolves at frame 1.
  r.resolvedAt = 2 * n + 1;
  return r;
}

// The start value itself is left out: Steps(0, 5, 20) runs from 5 to 100. A step of 0 repeats the
// start value count times.
std::vector<std::int64_t> Steps(std::int64_t from, std::int64_t step, int count) {
  std::vector<std::int64_t> v;
  for (int i = 1; i <= count; ++i) v.push_back(from + step * i);
  return v;
}

struct LongCase {
  const char* name;
  std::int64_t from, to;
  // The format letter, optionally followed by the wanted number of steps, as in "d50".
  std::string fmtType;
  std::vector<std::int64_t> steps;
  std::string shownFmt;  // the format the texts are written with
};

class EffectPlayerLongRollTest : public EffectPlayerRollTest,
                                 public ::testing::WithParamInterface<LongCase> {};

TEST_P(EffectPlayerLongRollTest, TextsPerFrameAndResolveFrame) {
  const LongCase& c = GetParam();
  Text* txt = MakeText();
  // Two frames more than the resolve frame 2n + 1, so the text is also seen to stay at the end
  // value afterwards.
  const int frames = static_cast<int>(c.steps.size()) * 2 + 3;
  // NumberAnim takes the end value before the start value, the reverse of the order in LongCase.
  Promise<void> done = EffectPlayer::NumberAnim(*txt, c.to, c.from, c.fmtType);
  Roll got = Record(*txt, done, engine, frames);
  Roll want = Expected(c.steps, c.to, c.shownFmt, frames);
  EXPECT_EQ(got.texts, want.texts);
  EXPECT_EQ(got.resolvedAt, want.resolvedAt);
  // The stored value is the end value and not the last step: rolling 0 to 107 steps up to 100, but
  // 107 is what a later roll continues from.
  EXPECT_EQ(EffectPlayer::RollValues().GetVar<std::int64_t>(EffectPlayer::RollKey(txt->gameObject())), c.to);
  EXPECT_FALSE(EffectPlayer::HasRoutine(EffectPlayer::RollKey(txt->gameObject())));
}

// The step is the difference divided by the step count in integers: 16 over twenty steps gives 0,
// and 107 gives 5 with 7 left for the last write. Rising by 15 or less takes five steps and by 16
// or more twenty, while the falling roll of 100 takes five. A count in the format overrides this,
// unless it is out of range or not a number, which gives five.
INSTANTIATE_TEST_SUITE_P(
    EffectPlayer, EffectPlayerLongRollTest,
    ::testing::Values(LongCase{"UpSmallFiveSteps", 0, 10, "d", {2, 4, 6, 8, 10}, "d"},
                      LongCase{"UpBy15FiveSteps", 0, 15, "d", {3, 6, 9, 12, 15}, "d"},
                      LongCase{"UpLargeTwentySteps", 0, 100, "d", Steps(0, 5, 20), "d"},
                      LongCase{"ZeroStepShowsStartUntilLastWrite", 0, 16, "d", Steps(0, 0, 20), "d"},
                      LongCase{"RemainderShowsInLastWrite", 0, 107, "d", Steps(0, 5, 20), "d"},
                      LongCase{"DownFiveSteps", 100, 0, "d", {80, 60, 40, 20, 0}, "d"},
                      LongCase{"StepsFromFormat", 0, 100, "d50", Steps(0, 2, 50), "d"},
                      LongCase{"FormatStepsBelowFiveGiveFive", 0, 100, "d3", Steps(0, 20, 5), "d"},
                      LongCase{"FormatStepsAboveThousandGiveFive", 0, 100, "d2000", Steps(0, 20, 5), "d"},
                      LongCase{"FormatRestNotANumberGivesFive", 0, 100, "dx", Steps(0, 20, 5), "d"},
                      LongCase{"EqualEnds", 7, 7, "d", {}, "d"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectPlayerRollTest, FloatRollsTakeTenStepsTwoFramesApart) {
  struct Case {
    float from, to;
    std::vector<float> steps;
  };
  // The difference is split into ten equal parts whichever way the roll goes. The last pair
  // differs by about 0.0000005, which counts as equal ends and gives no steps.
  const std::vector<Case> cases = {
      {0, 1, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}},
      {2, 1, {1.9f, 1.8f, 1.7f, 1.6f, 1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.0f}},
      {0.5f, 0.5000005f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    Text* txt = MakeText();
    Promise<void> done = EffectPlayer::NumberAnim(*txt, c.to, c.from, "F2");
    // Ten steps put the end value at frame 20 and the resolve at frame 21, so 25 frames cover the
    // whole roll.
    Roll got = Record(*txt, done, engine, 25);
    Roll want = Expected(c.steps, c.to, "F2", 25);
    EXPECT_EQ(got.texts, want.texts);
    EXPECT_EQ(got.resolvedAt, want.resolvedAt);
  }
}

// Both rolls share the key of the same text, so starting the second must stop the first; otherwise
// the two would write to the text in turns.
TEST_F(EffectPlayerRollTest, ANewRollReplacesTheRunningOneWhoseWaitNeverEnds) {
  Text* txt = MakeText();
  Promise<void> first = EffectPlayer::NumberAnim(*txt, std::int64_t{100}, std::int64_t{0}, "d");
  Step(4);
  // Steps of 5 every second frame: 5 at the call, 10 at frame 2, 15 at frame 4.
  EXPECT_EQ(txt->text(), "15");
  // Continue from the last rolled value: 15 up to 115 is twenty steps of 5, with nothing written
  // before the first step.
  Promise<void> second = EffectPlayer::NumberAnim(*txt, std::int64_t{115}, std::int64_t{-1}, "d");
  EXPECT_EQ(txt->text(), "20");
  Step(2);
  EXPECT_EQ(txt->text(), "25");
  Step(60);
  EXPECT_EQ(txt->text(), "115");
  EXPECT_TRUE(second.IsResolved());
  // The replaced roll neither resolves nor fails its promise, so code waiting on it does not go
  // on.
  EXPECT_TRUE(first.IsPending());
}

TEST_F(EffectPlayerRollTest, FromBelowZeroOnANeverRolledTextStartsAtZero) {
  Text* txt = MakeText();
  // The text on display is not read as a start value; a negative start looks only at the value
  // stored by an earlier roll and takes zero when there is none.
  txt->SetText("shown");
  Promise<void> done = EffectPlayer::NumberAnim(*txt, 1.0f, -1.0f, "F2");
  EXPECT_EQ(txt->text(), CommonExt::Fmt(0.1f, "F2"));
  Step(30);
  EXPECT_TRUE(done.IsResolved());
  // And a float roll continues from the float stored last.
  done = EffectPlayer::NumberAnim(*txt, 2.0f, -1.0f, "F2");
  // 1.0 was stored by the first roll, so a tenth of the way to 2.0 gives 1.1 as the first text.
  EXPECT_EQ(txt->text(), CommonExt::Fmt(1.1f, "F2"));
}

// Undisturbed, this roll would resolve at frame 41. Losing the text cuts it short, yet the waiter
// is still released and the end value still stored.
TEST_F(EffectPlayerRollTest, ATextDestroyedMidRollEndsItAndStoresTheEndValue) {
  Text* txt = MakeText();
  const std::string key = EffectPlayer::RollKey(txt->gameObject());
  Promise<void> done = EffectPlayer::NumberAnim(*txt, std::int64_t{100}, std::int64_t{0}, "d");
  Step(3);
  Destroy(&txt->gameObject());
  Step(4);
  EXPECT_TRUE(done.IsResolved());
  EXPECT_EQ(EffectPlayer::RollValues().GetVar<std::int64_t>(key), 100);
  EXPECT_FALSE(EffectPlayer::HasRoutine(key));
}

// The host carries the routines, so without it nothing advances: the text keeps the first step,
// written in the call, and the promise stays pending long after frame 41.
TEST_F(EffectPlayerRollTest, RollsStopWithTheirHost) {
  Text* txt = MakeText();
  Promise<void> done = EffectPlayer::NumberAnim(*txt, std::int64_t{100}, std::int64_t{0}, "d");
  Destroy(&host->gameObject());
  Step(50);
  EXPECT_TRUE(done.IsPending());
  EXPECT_EQ(txt->text(), "5");
}

}  // namespace
