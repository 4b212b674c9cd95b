/*
 * Runs a clip player through whole frames of the engine fixture and reads the resulting pose from
 * the object's transform. Make builds the player from the JSON clips and leaves the object in go,
 * which X() and Z() read, so they describe the object made last. A step is 1/60 s, and the first
 * step after a clip starts samples it at time 0, so n steps show the pose at (n - 1)/60 s.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "support/engine_fixture.h"

namespace {

using namespace platform;

// "slide" moves x 0 -> 10 over 0.5 s; "spin" turns z 0 -> 90 over 1 s.
constexpr const char* kClips = R"([
  {"name": "slide", "curves": [{"property": "localPosition.x", "keys": [[0, 0], [0.5, 10]]}]},
  {"name": "spin", "curves": [{"property": "rotation.z", "keys": [[0, 0], [1, 90]]}]}
])";

class AnimClipPlayerTest : public testsupport::EngineTest {
 protected:
  // Made on an inactive object so that the clips are in place before the first enable.
  Animation* Make(WrapMode wrap = WrapMode::Default, bool autoPlay = true) {
    go = GameObject::Create("Mover");
    go->SetActive(false);
    auto* anim = go->AddComponent<Animation>();
    EXPECT_TRUE(anim->LoadClips(kClips));
    anim->wrapMode = wrap;
    anim->playAutomatically = autoPlay;
    go->SetActive(true);
    return anim;
  }
  float X() const { return go->transform().localPosition().x; }
  float Z() const { return go->transform().rawLocalEulerAngles().z; }
  GameObject* go = nullptr;
};

TEST_F(AnimClipPlayerTest, DefaultClipPlaysOnEnableAndOnceStopsAtTheEndPose) {
  Animation* anim = Make(WrapMode::Once);
  EXPECT_EQ(anim->clip->name, "slide");
  EXPECT_TRUE(anim->IsPlaying("slide"));
  Step();
  EXPECT_FLOAT_EQ(X(), 0);
  // 15 frames are 0.25 s, half of the 0.5 s clip, so x is 5.
  Step(15);
  EXPECT_NEAR(X(), 5, 1e-3f);
  Step(15);  // 0.5 s: the end
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_FALSE(anim->IsPlaying("slide"));
  EXPECT_FALSE(anim->isPlaying());
  // A finished clip must not reset or move the object, so the end pose has to survive further
  // frames.
  Step(10);
  EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(AnimClipPlayerTest, LoopWrapsAndPlayByNameRestartsAndReplacesTheClip) {
  Animation* anim = Make(WrapMode::Loop);
  // The extra 1 is the frame that samples time 0. Then 0.6 s wraps to 0.1 s, and 0.1 / 0.5 * 10 =
  // 2.
  Step(1 + 36);  // 0.6 s: 0.1 s into the second pass
  EXPECT_TRUE(anim->IsPlaying("slide"));
  EXPECT_NEAR(X(), 2, 1e-3f);
  EXPECT_TRUE(anim->Play("slide"));  // already playing: starts again
  Step();
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_TRUE(anim->Play("spin"));
  EXPECT_FALSE(anim->IsPlaying("slide"));
  EXPECT_TRUE(anim->IsPlaying("spin"));
  // One frame samples time 0 and 30 more reach 0.5 s, half of the one-second turn to 90.
  Step(31);
  EXPECT_NEAR(Z(), 45, 1e-2f);
  EXPECT_FALSE(anim->Play("missing"));
  EXPECT_EQ(logs.Count(LogType::Warning, "no clip 'missing'"), 1u);
}

TEST_F(AnimClipPlayerTest, StopAllOrByNameLeavesThePoseWhereItWas) {
  Animation* anim = Make(WrapMode::Loop);
  Step(10);
  float x = X();
  anim->Stop("spin");  // not playing: nothing happens
  EXPECT_TRUE(anim->IsPlaying("slide"));
  anim->Stop("slide");
  EXPECT_FALSE(anim->isPlaying());
  Step(10);
  EXPECT_FLOAT_EQ(X(), x);
  anim->Play("slide");
  Step(5);
  anim->Stop();
  EXPECT_FALSE(anim->IsPlaying("slide"));
}

TEST_F(AnimClipPlayerTest, NothingPlaysWhileDisabledAndEnablingPlaysTheDefaultAgain) {
  Animation* anim = Make(WrapMode::Loop);
  Step(10);
  anim->SetEnabled(false);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FALSE(anim->Play("slide"));
  float x = X();
  Step(10);
  EXPECT_FLOAT_EQ(X(), x);
  anim->SetEnabled(true);
  EXPECT_TRUE(anim->IsPlaying("slide"));
  Step();
  EXPECT_FLOAT_EQ(X(), 0);

  // Without playAutomatically, enabling plays nothing.
  Animation* quiet = Make(WrapMode::Loop, false);
  EXPECT_FALSE(quiet->isPlaying());
  Step(5);
  // Make has put the second object in go, so this reads the quiet one, which is still where it was
  // created.
  EXPECT_FLOAT_EQ(X(), 0);
}

}  // namespace
