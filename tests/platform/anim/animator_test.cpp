/*
 * Drives a small state machine, written as JSON, through real frames and checks its current state,
 * timing and the pose it writes to a root object and its child. Playing a state is a request that
 * the animator applies in its next update; that frame samples the start offset, and later frames
 * add 1/60 s times the speed. The expected numbers all follow from this entering frame plus n
 * advances. The last two tests need no engine and check how controller and clip data are parsed,
 * refused and loaded from disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/render/color_target.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;

// Stands in for a drawable with a colour: the animator's "alpha" curve reaches it through
// IColorTarget, and the tests read the result from color.a.
class Tint : public Component, public IColorTarget {
 public:
  Color color{1, 1, 1, 1};
  Color GetAnimatedColor() const override { return color; }
  void SetAnimatedColor(Color c) override { color = c; }
};

// Intro (1 s) moves x 0 -> 100, fades the badge in and switches it on at 0.5 s, then goes on to the
// looping Idle (0.5 s). Pop (0.25 s of clip at speed 2) leaves through the exit, back to Intro.
constexpr const char* kController = R"({
  "name": "Screen",
  "clips": [
    {"name": "intro", "length": 1.0, "curves": [
      {"path": "", "property": "localPosition.x", "keys": [[0, 0], [1, 100]]},
      {"path": "Badge", "property": "alpha", "keys": [[0, 0], [1, 1]]},
      {"path": "Badge", "property": "active", "keys": [[0, 0], [0.5, 1]]}]},
    {"name": "idle", "loop": true, "curves": [
      {"path": "", "property": "localScale.x", "keys": [[0, 1], [0.5, 2]]}]},
    {"name": "pop_out", "curves": [
      {"path": "", "property": "localPosition.y", "keys": [[0, 0], [0.25, -50]]}]}
  ],
  "layers": [{"name": "Base Layer", "defaultState": "Intro", "states": [
    {"name": "Intro", "clip": "intro", "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Idle", "clip": "idle"},
    {"name": "Pop", "clip": "pop_out", "speed": 2, "transitions": [{"to": null}]}
  ]}]
})";

class AnimatorTest : public testsupport::EngineTest {
 protected:
  // The child has to be called "Badge" because the curves address it by that path, while an empty
  // path means the animator's own object.
  AnimatorTest() {
    controller = AnimatorController::Parse(kController);
    root = GameObject::Create("Root");
    badge = GameObject::Create("Badge", &root->transform());
    tint = badge->AddComponent<Tint>();
    animator = root->AddComponent<Animator>();
    animator->SetController(controller);
  }
  int Current() const { return animator->GetCurrentAnimatorStateInfo(0).fullPathHash; }
  // A full path is the layer name, a dot and the state name, so "Idle" is hashed as "Base
  // Layer.Idle".
  static int Hash(const char* state) { return Animator::StringToHash(std::string("Base Layer.") + state); }
  float X() const { return root->transform().localPosition().x; }

  std::shared_ptr<AnimatorController> controller;
  GameObject* root;
  GameObject* badge;
  Tint* tint;
  Animator* animator;
};

TEST_F(AnimatorTest, ControllerListsItsClipsAndHashesAreCrc32OfTheFullPath) {
  ASSERT_TRUE(controller);
  std::vector<std::string> names;
  for (const auto& c : controller->animationClips()) names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string>{"intro", "idle", "pop_out"}));
  // 0xCBF43926 is the standard CRC-32 check value for the text "123456789". It is above the
  // largest int, hence the cast to the signed type that StringToHash returns.
  EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
  EXPECT_EQ(controller->layers[0].states[1].fullPathHash, Animator::StringToHash("Base Layer.Idle"));
  EXPECT_EQ(controller->layers[0].states[1].shortNameHash, Animator::StringToHash("Idle"));
}

TEST_F(AnimatorTest, DefaultStatePlaysWithItsLengthThenTransitionsAtExitTime) {
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.fullPathHash, Hash("Intro"));
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  Step();  // entered and sampled at 0
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FALSE(badge->activeSelf());
  // 0.6 s into the one-second intro gives x = 60 and alpha 0.6. The "active" curve reached 1 at
  // 0.5 s, so the badge is on.
  Step(36);  // 0.6 s
  info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Intro"));
  EXPECT_TRUE(info.IsName("Base Layer.Intro"));
  EXPECT_NEAR(info.normalizedTime, 0.6f, 1e-4f);
  EXPECT_NEAR(X(), 60, 0.01f);
  EXPECT_NEAR(tint->color.a, 0.6f, 1e-4f);
  EXPECT_TRUE(badge->activeSelf());
  // 67 steps so far are one entering frame and 66 advances, 1.1 s. Intro used 1 s and the
  // remaining 0.1 s carries over into Idle: 0.1 / 0.5 = 0.2 of a pass, and a scale of 1 + 0.2 =
  // 1.2.
  Step(30);  // 1.1 s: 0.1 s into Idle
  info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.fullPathHash, Hash("Idle"));
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_TRUE(info.loop);
  EXPECT_NEAR(info.normalizedTime, 0.2f, 1e-3f);
  EXPECT_NEAR(root->transform().localScale().x, 1.2f, 1e-3f);
  // Intro's pose stays where its last sample left it.
  EXPECT_NEAR(X(), 100, 0.01f);
}

TEST_F(AnimatorTest, PlayStartsAtAnOffsetAndHashZeroMeansTheCurrentState) {
  Step();
  animator->Play("Intro", 0, 0.5f);
  EXPECT_EQ(Current(), Hash("Intro"));  // not applied before the animator's update
  Step();
  EXPECT_NEAR(X(), 50, 0.01f);
  // Six frames are 0.1 s, which adds 10 to x.
  Step(6);
  EXPECT_NEAR(X(), 60, 0.01f);
  // With no start time given, the state runs on instead of restarting: one frame adds 100 / 60 =
  // 1.67 to 60.
  animator->Play(0);  // current state, kept where it is
  Step();
  EXPECT_NEAR(X(), 61.67f, 0.02f);
  // An explicit start time of 0 is different from leaving it out: it sends the same state back to
  // its beginning.
  animator->Play(0, 0, 0.0f);  // current state, restarted
  Step();
  EXPECT_NEAR(X(), 0, 0.01f);
  animator->Play("Base Layer.Idle");
  Step();
  EXPECT_EQ(Current(), Hash("Idle"));
  // A state can be named by hash as well as by text, and layer -1 still finds it on the base
  // layer. A quarter of the way through Intro, x is 25.
  animator->Play(Hash("Intro"), -1, 0.25f);
  Step();
  EXPECT_NEAR(X(), 25, 0.01f);
  animator->Play("Missing");
  EXPECT_EQ(logs.Count(LogType::Warning, "'Missing' not found"), 1u);
}

TEST_F(AnimatorTest, ExitGoesBackToTheDefaultStateAndSpeedScalesTheState) {
  Step();
  animator->Play("Pop");
  std::vector<int> seen;
  // Pop lasts 0.125 s, or 7.5 frames, so Intro is current by the ninth step. Intro then needs a
  // full second, so twelve steps cannot reach Idle. Repeats are dropped, which leaves the order in
  // which states were visited.
  for (int i = 0; i < 12; ++i) {
    Step();
    if (seen.empty() || seen.back() != Current()) seen.push_back(Current());
  }
  EXPECT_EQ(seen, (std::vector<int>{Hash("Pop"), Hash("Intro")}));
  AnimatorStateInfo pop;
  animator->Play("Pop");
  Step();
  pop = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_FLOAT_EQ(pop.length, 0.125f);  // 0.25 s of clip at speed 2
  // At normal speed 20 frames, 0.33 s, would be well past the end of Pop. With the animator's
  // speed at 0 its time stands still and the exit is not taken.
  animator->speed = 0;
  Step(20);
  EXPECT_EQ(Current(), Hash("Pop"));
}

TEST_F(AnimatorTest, RebindAndEvaluateAtTimeZeroGiveTheDefaultPose) {
  // 44 advances are 0.73 s, so x is about 73 and the badge is on. Both must differ from the
  // default pose, or the checks after the rebind would prove nothing.
  Step(45);
  ASSERT_GT(X(), 40);
  ASSERT_TRUE(badge->activeSelf());
  animator->Rebind();
  // Advancing by 0 samples the default state at its start without letting a frame pass.
  animator->Advance(0);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FLOAT_EQ(tint->color.a, 0);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(Current(), Hash("Intro"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAnimateAndRestartsFromTheDefaultState) {
  // One entering frame and 30 advances put x at 50, clearly away from the 0 expected after the
  // restart.
  Step(31);
  float x = X();
  animator->SetEnabled(false);
  Step(20);
  EXPECT_FLOAT_EQ(X(), x);
  animator->SetEnabled(true);
  Step();
  EXPECT_FLOAT_EQ(X(), 0);
  // An inactive object's animator does not run either.
  root->SetActive(false);
  Step(10);
  EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(AnimatorTest, EndNoticeResolvesWhenTheStateEndsOrIsLeft) {
  Step();
  bool popEnded = false;
  animator->PlayAndWait("Pop").Then([&] { popEnded = true; });
  // 0.25 s of clip at speed 2 is 7.5 frames: it ends on the eighth advance after the entering frame.
  Step(8);
  EXPECT_FALSE(popEnded);
  // Seven advances, 0.117 s, fell short of the 0.125 s length; the eighth makes 0.133 s and passes
  // it.
  Step();
  EXPECT_TRUE(popEnded);

  // A looping state ends with its first pass.
  animator->Play("Idle");
  bool idleEnded = false;
  // The wait is asked for before the animator has applied the Play call, yet it belongs to the
  // requested Idle. Had it been tied to the state still current, leaving that state on the next
  // step would have resolved it.
  animator->WaitForStateEnd().Then([&] { idleEnded = true; });
  // The entering frame and 29 advances make 0.483 s of the 0.5 s pass. The two steps after that
  // reach 0.517 s, so the check doesn't hang on a frame that lands exactly on the end.
  Step(30);
  EXPECT_FALSE(idleEnded);
  Step(2);
  EXPECT_TRUE(idleEnded);

  // Leaving a state for another ends its wait too.
  animator->Play("Intro", 0, 0);
  Step();
  bool introLeft = false;
  animator->WaitForStateEnd().Then([&] { introLeft = true; });
  Step(5);
  // Intro is less than 0.1 s in, so its own end can't resolve the wait. Play alone doesn't either;
  // it takes the update that really changes the state.
  animator->Play("Pop");
  EXPECT_FALSE(introLeft);
  Step();
  EXPECT_TRUE(introLeft);
}

TEST(AnimData, BadControllersAndClipsAreRefusedWithAReason) {
  // There is no engine fixture here, so the test silences the echo and captures the log itself.
  Log::SetEchoToStderr(false);
  LogCapture logs;
  // Pairs a text that must be refused with a part of the message that has to say why.
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"{", "not JSON"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "missing default state"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "Nowhere"}]}]})", "missing state 'Nowhere'"},
      {R"({"clips": ["../outside.json"], "states": [{"name": "A"}]})", "relative path"},
      {R"({"clips": [{"name": "c", "curves": [{"property": "colour"}]}], "states": [{"name": "A"}]})",
       "unknown property 'colour'"},
      {R"({"clips": [{"name": "c", "curves": [{"property": "alpha", "keys": [[0]]}]}], "states": []})",
       "is not [t, v]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_EQ(AnimatorController::Parse(c.text, "", &error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // Each refusal logs one warning besides filling in the error text.
  EXPECT_EQ(logs.Count(LogType::Warning), std::size(cases));
}

TEST(AnimData, ControllerFileLoadsClipFilesFromItsFolder) {
  Log::SetEchoToStderr(false);
  // mkdtemp replaces the X characters in place, so this must be a writable array and not a pointer
  // to a literal.
  char pattern[] = "/tmp/anim_test_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::filesystem::path dir(pattern);
  std::filesystem::create_directories(dir / "clips");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before LoadFile reads it.
  std::ofstream(dir / "clips" / "wave.json") << R"({"name": "wave", "loop": true, "curves": [
      {"property": "rotation", "keys": [[0, 0, 0, 0], [1, 90, 0, 0]]}]})";
  std::ofstream(dir / "screen.json")
      << R"({"clips": ["clips/wave.json"], "states": [{"name": "Wave", "clip": "wave"}]})";
  auto ctl = AnimatorController::LoadFile((dir / "screen.json").string());
  // Removed ahead of the assertions, because a failed ASSERT returns at once and would leave the
  // folder behind. What follows therefore works on data already in memory.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(ctl);
  ASSERT_EQ(ctl->animationClips().size(), 1u);
  const AnimationClip& wave = *ctl->animationClips()[0];
  EXPECT_TRUE(wave.loop);
  // The clip gives no "length", so the 1.0 comes from its last key.
  EXPECT_FLOAT_EQ(wave.length, 1.0f);
  // Flat tangents given in the file: an S-curve, half-way at the middle, slower near the ends.
  EXPECT_FLOAT_EQ(wave.curves[0].curve.Evaluate(0.5f), 45);
  // A straight line from 0 to 90 would be at 9 here; a smaller value shows the slow start.
  EXPECT_LT(wave.curves[0].curve.Evaluate(0.1f), 9);
}

}  // namespace
