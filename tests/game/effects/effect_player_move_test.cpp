/*
 * Tests how EffectPlayer moves and scales objects: the MoveScaleTo forms with their delay and
 * hand-back, and the score text that grows, waits and flies off. The timing tests step the engine
 * to just short of an expected end, check that the promise is pending, then step past it and read
 * the final state. At 60 frames a second a 0.5 s tween takes 30 steps, and margins of a few frames
 * allow for the frames on which it starts and is seen to finish.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "effects_harness.h"
#include "platform/ui/graphic.h"

using game::EffectPlayer;
using namespace platform;

namespace {

// An empty `pos` or `scale` means that this part isn't animated and must keep its value. The
// offset form dereferences `pos`, so a case with offsetForm set has to give one.
struct MoveCase {
  const char* name;
  std::optional<Vector3> pos;
  std::optional<Vector3> scale;
  bool recycle;
  float delay;
  bool isLocal;
  bool offsetForm;    // MoveScaleTo2 with `pos` as the offset
  Vector3 wantLocal;  // local position at the end (the parent sits at (10, 0, 0))
};

// The TEST_F tests below share this fixture but have no parameter, so GetParam may be called only
// from the TEST_P test.
class EffectPlayerMoveTest : public effectstest::EffectsTest,
                             public ::testing::WithParamInterface<MoveCase> {};

TEST_P(EffectPlayerMoveTest, TweensThenHandsBackThenResolves) {
  const MoveCase& c = GetParam();
  AddTemplate("fx/m");
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  GameObject* go = EffectPlayer::InitGO("fx/m", &parent->transform());
  ASSERT_NE(go, nullptr);
  go->transform().SetLocalPosition({1, 1, 0});
  // Made inactive to show that the call itself activates the object, even when a delay comes
  // before the tween.
  go->SetActive(false);
  bool handedBackFirst = false;
  Promise<void> done =
      c.offsetForm ? EffectPlayer::MoveScaleTo2(*go, *c.pos, c.scale, 0.5f, c.recycle, c.delay, c.isLocal)
                   : EffectPlayer::MoveScaleTo(*go, c.pos, c.scale, 0.5f, c.recycle, c.delay, c.isLocal);
  // Recorded inside the callback, because a check after the steps couldn't tell whether the object
  // was put away before or after the promise resolved.
  done.Then([&] { handedBackFirst = !go->activeSelf(); });
  EXPECT_TRUE(go->activeSelf());
  // Adding 0.5 rounds to the nearest frame, so 0.3 s gives 18. The checks then fall at 45 and 53
  // steps around an end at 18 + 30 = 48, or at 27 and 35 around 30 when there is no delay.
  const int delayFrames = static_cast<int>(c.delay * 60 + 0.5f);
  Step(delayFrames + 1);
  Step(26);  // before the end of the 0.5 s
  EXPECT_TRUE(done.IsPending());
  Step(8);
  EXPECT_TRUE(done.IsResolved());
  EXPECT_EQ(handedBackFirst, c.recycle);
  EXPECT_EQ(go->activeSelf(), !c.recycle);
  const Vector3 p = go->transform().localPosition();
  EXPECT_NEAR(p.x, c.wantLocal.x, 1e-4f);
  EXPECT_NEAR(p.y, c.wantLocal.y, 1e-4f);
  const Vector3 wantScale = c.scale.value_or(Vector3::one());
  EXPECT_NEAR(go->transform().localScale().x, wantScale.x, 1e-4f);
}

// The lambda makes the case name part of the test name, so names must be unique and free of spaces
// and punctuation. In world cases the parent's x is taken off: 12 - 10 = 2. The offset case adds
// (0, 1, 0) to the start (1, 1, 0) and expects (1, 2, 0).
INSTANTIATE_TEST_SUITE_P(
    EffectPlayer, EffectPlayerMoveTest,
    ::testing::Values(
        MoveCase{"PositionOnlyWorld", Vector3{12, 3, 0}, std::nullopt, false, 0, false, false, {2, 3, 0}},
        MoveCase{
            "BothDelayedRecycled", Vector3{12, 3, 0}, Vector3{2, 2, 2}, true, 0.3f, false, false, {2, 3, 0}},
        MoveCase{
            "LocalPositionAndScale", Vector3{4, 5, 0}, Vector3{3, 3, 3}, false, 0, true, false, {4, 5, 0}},
        MoveCase{"ScaleOnly", std::nullopt, Vector3{0.5f, 0.5f, 0.5f}, false, 0, false, false, {1, 1, 0}},
        MoveCase{
            "OffsetFormMovesUpInWorld", Vector3{0, 1, 0}, std::nullopt, false, 0, false, true, {1, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectPlayerMoveTest, DelayHoldsTheStart) {
  GameObject* go = GameObject::Create("x");
  Promise<void> done =
      EffectPlayer::MoveScaleTo(*go, Vector3{6, 0, 0}, std::nullopt, 0.5f, false, 0.3f, false);
  // The delay is 18 frames: at 17 nothing has moved, at 37 the tween is about 19 frames in, and at
  // 52 it is past its end at 48.
  Step(17);
  EXPECT_EQ(go->transform().position(), Vector3{});
  Step(20);
  EXPECT_GT(go->transform().position().x, 0.1f);
  EXPECT_TRUE(done.IsPending());
  Step(15);
  EXPECT_TRUE(done.IsResolved());
}

TEST_F(EffectPlayerMoveTest, WithoutATargetWarnsAndNeverResolves) {
  GameObject* go = GameObject::Create("x");
  go->SetActive(false);
  // With neither target there is nothing to animate: the object isn't even activated, and code
  // chained on the promise never runs. A caller that waits must pass a position or a scale.
  Promise<void> done = EffectPlayer::MoveScaleTo(*go, std::nullopt, std::nullopt, 0.5f, true, 0, false);
  Step(60);
  EXPECT_TRUE(done.IsPending());
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(logs.Count(LogType::Warning, EffectPlayer::kNoTargetWarning), 1u);
}

TEST_F(EffectPlayerMoveTest, AnObjectDestroyedMidTweenStillResolves) {
  GameObject* go = GameObject::Create("x");
  Promise<void> done =
      EffectPlayer::MoveScaleTo(*go, Vector3{6, 0, 0}, Vector3{2, 2, 2}, 0.5f, true, 0, false);
  Step(5);
  // `go` must not be used after this. The promise has to settle by step 8, well before the tween's
  // 30 frames, so a waiting chain isn't left hanging when its object goes away.
  Destroy(go);
  Step(3);
  EXPECT_TRUE(done.IsResolved());
}

}  // namespace

namespace {

class EffectPlayerScoreAnimTest : public effectstest::EffectsTest {};

TEST_F(EffectPlayerScoreAnimTest, GrowsWaitsFliesToTheScoreTargetAndGoesBack) {
  GameObject& t = AddTemplate(std::string(EffectPlayer::kScoreTextPath));
  GameObject::Create("label", &t.transform(), true)->AddComponent<Text>();
  // Growth (0.4 s), wait (0.2 s) and flight (0.5 s) take 24 + 12 + 30 = 66 frames. The checks at
  // 26, 36 and 76 steps fall after the growth, at the end of the wait and after the flight.
  Promise<void> done = EffectPlayer::ScoreAnim({1, 1, 0}, "+50", 0.5f, 0.2f);
  Transform* root = EffectPlayer::EffectRoot();
  ASSERT_EQ(root->childCount(), 1);
  GameObject& shown = root->GetChild(0)->gameObject();
  EXPECT_EQ(shown.GetComponentInChildren<Text>()->text(), "+50");
  // Read before any step, so the copy has to be at zero scale when the call returns, or it would
  // flash at full size.
  EXPECT_EQ(shown.transform().localScale(), Vector3{});
  EXPECT_EQ(shown.transform().position(), (Vector3{1, 1, 0}));
  Step(26);  // 0.4 s grow
  EXPECT_NEAR(shown.transform().localScale().x, 1, 1e-4f);
  EXPECT_EQ(shown.transform().position(), (Vector3{1, 1, 0}));
  Step(10);  // within the 0.2 s wait
  EXPECT_EQ(shown.transform().position(), (Vector3{1, 1, 0}));
  EXPECT_TRUE(done.IsPending());
  Step(40);
  EXPECT_TRUE(done.IsResolved());
  EXPECT_FALSE(shown.activeSelf());
  // The end point (0, 2) is the score target and not an argument of the call, which was given the
  // start (1, 1).
  EXPECT_NEAR(shown.transform().position().y, 2, 1e-4f);
  EXPECT_NEAR(shown.transform().position().x, 0, 1e-4f);
}

TEST_F(EffectPlayerScoreAnimTest, WithoutATemplateWarnsAndResolvesAtOnce) {
  // Unlike a move without a target, a missing template settles the promise within the call, so the
  // caller goes on without the effect.
  Promise<void> done = EffectPlayer::ScoreAnim({1, 1, 0}, "+50", 0.5f, 0);
  EXPECT_TRUE(done.IsResolved());
  EXPECT_EQ(logs.Count(LogType::Warning, EffectPlayer::kMissingTemplateWarning), 1u);
}

}  // namespace
