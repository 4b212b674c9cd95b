/*
 * Checks the animator waits, shakes, lightning and template effects of EffectPlayer, and the score
 * and egg animations of SpecialBlockAnim, mostly by counting frames. A test starts an effect,
 * steps the engine by hand and reads the promise and the transforms between steps. Seconds turn
 * into frames at 60 a second, so a 1 s state takes about 60 steps. Effects made from templates
 * appear as children of EffectPlayer::EffectRoot(), so their template has to be added before they
 * are played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects_harness.h"
#include "frame/common_ext.h"
#include "game/effects/special_block_anim.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/ui/graphic.h"

using game::EffectPlayer;
using game::SpecialBlockAnim;
using namespace platform;

namespace {

// A lasts 1 s and goes on to B (0.5 s, looping); Solo lasts 1 s and stays.
constexpr const char* kController = R"({"name": "T", "defaultState": "Solo", "states": [
  {"name": "Solo", "speed": 1},
  {"name": "A", "speed": 1, "transitions": [{"to": "B", "exitTime": 1}]},
  {"name": "B", "speed": 2, "loop": true}]})";

class EffectPlayerAnimTest : public effectstest::EffectsTest {
 protected:
  // Builds a new object on each call, so a case starts at the beginning of the default state Solo
  // and not wherever the previous case left its animator.
  Animator* MakeAnimator(Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("anim", parent);
    auto* a = go->AddComponent<Animator>();
    a->SetController(AnimatorController::Parse(kController));
    return a;
  }
  long Frame() const { return static_cast<long>(engine.time().frameCount); }
  // Frames from now until the promise settles (-1 within `limit`).
  long FramesUntil(const Promise<void>& p, int limit) {
    // The promise is tested before stepping, so one that has settled already gives 0. The test
    // after the loop catches a promise that settles on the very last step, which then gives
    // `limit`.
    const long start = Frame();
    for (int i = 0; i < limit; ++i) {
      if (!p.IsPending()) return Frame() - start;
      Step();
    }
    return p.IsPending() ? -1 : Frame() - start;
  }
};

// The frame counts follow from the states. With a count of 2, A takes 60 frames, B is noticed one
// frame later and runs for 30, which makes 91. With a count of 0 there is no number of states to
// stop at, so the wait ends once the state has stopped changing, about four frames later at 95. A
// negative offset shortens the wait: -0.2 s is 12 frames, so 61 becomes 49.
TEST_F(EffectPlayerAnimTest, PlayAnimCountsStates) {
  struct Case {
    const char* clip;
    float offset;
    int stateCnt;
    long frames;  // at 60 frames a second, from the call
  };
  const std::vector<Case> cases = {
      {"Solo", 0, 1, 61},   // one end-of-frame wait, then 1 s
      {"A", 0, 0, 95},      // A 1 s, B seen next frame, B 0.5 s, three still reads and one frame
      {"A", 0, 2, 91},      // A, then B counted: stops after B's 0.5 s
      {"A", -0.2f, 0, 49},  // an offset counts one state: 1 s - 0.2 s
      {"Solo", -5, 0, 1},   // never below 0 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clip << " offset " << c.offset << " count " << c.stateCnt);
    Animator* a = MakeAnimator();
    Promise<void> done = EffectPlayer::PlayAnim(a, c.clip, c.offset, c.stateCnt);
    EXPECT_NEAR(FramesUntil(done, 200), c.frames, 2);
  }
}

TEST_F(EffectPlayerAnimTest, PlayAnimOfTheCurrentStateAndWithoutAnAnimator) {
  Animator* a = MakeAnimator();
  Step(30);
  // The marker stands in for a state name, so the call waits on what the animator is playing, here
  // Solo half a second in. The 80 steps below outlast a full 1 s state (60 frames), so the test
  // holds whether or not the half second already played is taken off the wait.
  Promise<void> done = EffectPlayer::PlayAnim(a, EffectPlayer::kCurrentStateMarker, 0, 1);
  EXPECT_TRUE(done.IsPending());
  Step(80);
  EXPECT_TRUE(done.IsResolved());
  // A null animator doesn't block the caller: the promise comes back resolved, with one warning,
  // before any step is taken.
  Promise<void> none = EffectPlayer::PlayAnim(nullptr, "Solo", 0, 1);
  EXPECT_TRUE(none.IsResolved());
  EXPECT_EQ(logs.Count(LogType::Warning, "no animator"), 1u);
}

TEST_F(EffectPlayerAnimTest, PositionShakeJittersInBoundsEveryFourthFrameAndRestores) {
  GameObject* root = GameObject::Create("root");
  std::vector<GameObject*> kids;
  // Different rest positions show that the jitter is applied around each child's own place, and
  // that each child gets its own place back.
  for (int i = 0; i < 3; ++i) {
    kids.push_back(GameObject::Create("k", &root->transform()));
    kids.back()->transform().SetLocalPosition({float(i) * 10, 5, 1});
    kids.back()->transform().SetLocalScale({2, 2, 2});
  }
  EffectPlayer::Shake("quake", root->transform(), 1.0f, std::string(EffectPlayer::kShakePosition));
  EXPECT_TRUE(EffectPlayer::HasRoutine("quake"));
  int moves = 0;
  Vector3 last = kids[0]->transform().localPosition();
  // f is the number of steps taken before this read. No move can be seen at f = 0, since `last`
  // was read just before, which leaves 4, 8 and so on up to 52: 13 chances. Asking for 10 leaves
  // some slack.
  for (int f = 0; f < 56; ++f) {
    for (int i = 0; i < 3; ++i) {
      const Vector3 p = kids[i]->transform().localPosition();
      EXPECT_LE(std::abs(p.x - float(i) * 10), 2.5f);
      EXPECT_LE(std::abs(p.y - 5), 2.5f);
      // Exact on purpose: the shake may move x and y but must leave the depth alone.
      EXPECT_EQ(p.z, 1);
    }
    if (!(kids[0]->transform().localPosition() == last)) {
      ++moves;
      EXPECT_EQ(f % 4, 0) << "frame " << f;
    }
    last = kids[0]->transform().localPosition();
    Step();
  }
  EXPECT_GE(moves, 10);
  // 56 steps are behind, so 8 more make 64 and pass the 60 frames of the 1 s shake.
  Step(8);
  EXPECT_FALSE(EffectPlayer::HasRoutine("quake"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kids[i]->transform().localPosition(), (Vector3{float(i) * 10, 5, 1}));
    EXPECT_EQ(kids[i]->transform().localScale(), (Vector3{2, 2, 2}));
  }
}

TEST_F(EffectPlayerAnimTest, StopShakeStopsAndRestoresAtOnce) {
  GameObject* root = GameObject::Create("root");
  GameObject* kid = GameObject::Create("k", &root->transform());
  kid->transform().SetLocalScale({1, 1, 1});
  EffectPlayer::Shake("s", root->transform(), 0, std::string(EffectPlayer::kShakeScale));
  Step(9);
  const Vector3 s = kid->transform().localScale();
  EXPECT_LE(std::abs(s.x - 1), 0.05f);
  EXPECT_EQ(s.z, 1);
  // No step runs between the stop and the checks, so the restore has to happen inside StopShake
  // and not on a later frame.
  EffectPlayer::StopShake("s", &root->transform(), false);
  EXPECT_EQ(kid->transform().localScale(), Vector3::one());
  EXPECT_FALSE(EffectPlayer::HasRoutine("s"));
  // Long enough for a routine that is still alive to write a new scale, given a change every
  // fourth frame as in the position shake.
  Step(12);
  EXPECT_EQ(kid->transform().localScale(), Vector3::one());
  // Stopping a name without a shake leaves the children alone.
  kid->transform().SetLocalScale({3, 3, 3});
  // The rest scale kept for the first shake was (1, 1, 1). A second stop must not write it over
  // the (3, 3, 3) set since.
  EffectPlayer::StopShake("s", &root->transform(), false);
  EXPECT_EQ(kid->transform().localScale(), (Vector3{3, 3, 3}));
}

TEST_F(EffectPlayerAnimTest, LightningPlaysItsSoundAndKeepsItsTiming) {
  std::vector<std::string> sounds;
  EffectPlayer::SetSoundSink([&](std::string_view n) { sounds.emplace_back(n); });
  Promise<void> one = EffectPlayer::Lightning(std::vector<Vector3>{{0, 0, 0}, {1, 1, 0}});
  // Both two-point forms are done after a single step; the 0.3 passed here doesn't hold the
  // promise back.
  Promise<void> two = EffectPlayer::Lightning({0, 0, 0}, {1, 1, 0}, 0.3f);
  EXPECT_TRUE(one.IsPending());
  Step();
  EXPECT_TRUE(one.IsResolved());
  EXPECT_TRUE(two.IsResolved());
  Promise<void> many =
      EffectPlayer::Lightning({0, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.5f, 0);
  EXPECT_EQ(FramesUntil(many, 10), 3);  // the next frame, then 0.02 s (over one 1/60 s frame)
  // Three calls give three sounds: the strike through four points counts as one and doesn't play a
  // sound per segment.
  EXPECT_EQ(sounds, (std::vector<std::string>(3, std::string(EffectPlayer::kLightningSound))));
}

TEST_F(EffectPlayerAnimTest, ParAnimNamesTimesAndParking) {
  // A leading # marks the rest as the full path, while other names are put under kEffectsFolder.
  // Templates are registered under the resolved path, but ParAnim, Stashed and ClearAnim take the
  // short name.
  EXPECT_EQ(EffectPlayer::EffectPath("#fx/raw"), "fx/raw");
  EXPECT_EQ(EffectPlayer::EffectPath("spark"), std::string(EffectPlayer::kEffectsFolder) + "spark");
  AddTemplate("fx/raw");
  AddTemplate(EffectPlayer::EffectPath("spark"));
  Promise<void> timed = EffectPlayer::ParAnim("#fx/raw", {1, 2, 0}, 0.5f, Vector3{2, 2, 2}, 90.0f);
  GameObject* shown = EffectPlayer::EffectRoot()->GetChild(0)
                          ? &EffectPlayer::EffectRoot()->GetChild(0)->gameObject()
                          : nullptr;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->transform().position(), (Vector3{1, 2, 0}));
  EXPECT_EQ(shown->transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_NEAR(shown->transform().eulerAngles().z, 90, 1e-3f);
  // 0.5 s is 30 frames, so the effect is pending at 25 and done by 35. The object is then inactive
  // but not destroyed, which is why `shown` can still be read.
  Step(25);
  EXPECT_TRUE(timed.IsPending());
  Step(10);
  EXPECT_TRUE(timed.IsResolved());
  EXPECT_FALSE(shown->activeSelf());

  // Without a duration ParAnim returns the object itself and keeps it under its name. The second
  // call for that name puts the first object away and takes its place in the stash, until
  // ClearAnim puts it away as well.
  GameObject* a = EffectPlayer::ParAnim("spark", {0, 0, 0});
  GameObject* b = EffectPlayer::ParAnim("spark", {1, 0, 0});
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(EffectPlayer::Stashed("spark"), b);
  EffectPlayer::ClearAnim("spark");
  EXPECT_FALSE(b->activeSelf());

  // With no template the timed form gives a resolved promise and the untimed one a null pointer,
  // so callers of the latter have to check the result.
  Promise<void> missing = EffectPlayer::ParAnim("nothing", {0, 0, 0}, 1.0f);
  EXPECT_TRUE(missing.IsResolved());
  EXPECT_EQ(EffectPlayer::ParAnim("nothing", {0, 0, 0}), nullptr);
  EXPECT_TRUE(logs.Contains(std::string(EffectPlayer::kNoEffectWarning) + "nothing"));
}

TEST_F(EffectPlayerAnimTest, MinerScoreSitsBelowTheGoldTargetAndGoesBackAfterItsClip) {
  GameObject& t = AddTemplate(std::string(EffectPlayer::kScoreTextPath));
  // The label carries both the Text that receives the score and the Animator whose ScoreUp state
  // is waited for.
  GameObject* label = GameObject::Create("label", &t.transform(), true);
  label->AddComponent<Text>();
  label->AddComponent<Animator>()->SetController(AnimatorController::Parse(
      R"({"name": "S", "defaultState": "Idle", "states": [{"name": "Idle", "loop": true},
          {"name": "ScoreUp", "speed": 2, "transitions": [{"to": "Idle", "exitTime": 1}]}]})"));
  GameObject* gold = GameObject::Create("gold");
  gold->transform().SetPosition({3, 4, 0});
  frame::GameGlobals::SetVar(frame::GameGlobals::kGoldTargetKey, static_cast<Object*>(gold));
  Promise<void> done = SpecialBlockAnim::MinerScoreAnim(25);
  GameObject& shown = EffectPlayer::EffectRoot()->GetChild(0)->gameObject();
  // The text sits 0.8 below the gold target: 4 - 0.8 = 3.2.
  EXPECT_NEAR(shown.transform().position().y, 3.2f, 1e-4f);
  EXPECT_EQ(shown.transform().GetChild(0)->gameObject().GetComponent<Text>()->text(),
            std::string(SpecialBlockAnim::kCoinScorePrefix) + frame::CommonExt::CurrencyFmt(25));
  // The clip (0.5 s), then the idle state it falls back to (1 s) and the still reads.
  Step(85);
  // ScoreUp takes 30 frames, Idle 60, and noticing the change plus the still reads about 5. That
  // makes 95, as for A and B above, which falls between the checks at 85 and 100.
  EXPECT_TRUE(done.IsPending());
  EXPECT_TRUE(shown.activeSelf());
  Step(15);
  EXPECT_TRUE(done.IsResolved());
  EXPECT_FALSE(shown.activeSelf());
}

TEST_F(EffectPlayerAnimTest, EggFliesBackFromItsTargetWhenReverted) {
  AddTemplate(std::string(SpecialBlockAnim::kEggPath));
  // The far end of the flight is looked up under the colour joined to the suffix, so this variable
  // must be set before EggAnim runs.
  frame::GameGlobals::SetVar(std::string("blue") + std::string(SpecialBlockAnim::kEggTargetSuffix),
                             Vector3{5, 5, 0});
  // With the last argument true the ends swap: the egg starts at the stored target (5, 5) and
  // flies to the position passed in, (1, 1). It is still under way after 46 frames and put away by
  // 52.
  Promise<void> done = SpecialBlockAnim::EggAnim({1, 1, 0}, "blue", true);
  GameObject& egg = EffectPlayer::EffectRoot()->GetChild(0)->gameObject();
  EXPECT_EQ(egg.transform().position(), (Vector3{5, 5, 0}));
  Step(46);
  EXPECT_TRUE(done.IsPending());
  Step(6);
  EXPECT_TRUE(done.IsResolved());
  EXPECT_FALSE(egg.activeSelf());
  EXPECT_NEAR(egg.transform().position().x, 1, 1e-4f);
  EXPECT_TRUE(SpecialBlockAnim::EggAnim({1, 1, 0}, "blue", false).IsPending());
}

}  // namespace
