/*
 * Checks that animation components and clips come out of JSON with the right fields and behaviour.
 * The fixture writes a clip and a controller into a temporary assets folder and registers the
 * component types, which the tests need before they build templates from inline JSON. One test
 * instantiates a template and steps frames to see the parts work; the other feeds members of the
 * wrong kind and expects a warning and the default value, not a failed load.
 */
#include <gtest/gtest.h>

#include "platform/anim/anim_templates.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;

class AnimTemplatesTest : public testsupport::EngineTest {
 protected:
  AnimTemplatesTest() {
    Files::SetAssetsPath(dir.path() / "assets");
    RegisterAnimComponents();
    // Scale x runs from 1 to 3 over one second, so the value at a given clip time is 1 + 2t. The
    // controller written next lists the clip by file, while its state refers to it by the clip's
    // own name.
    dir.Write(
        "assets/anim/pulse.json",
        R"({"name": "pulse", "loop": true, "curves": [{"property": "scale.x", "keys": [[0, 1], [1, 3]]}]})");
    dir.Write("assets/anim/screen.json",
              R"({"clips": ["pulse.json"], "states": [{"name": "Pulse", "clip": "pulse"}]})");
  }
  testsupport::ScopedTempDir dir;
};

TEST_F(AnimTemplatesTest, TemplatesCarryAnimatorsClipPlayersAndEmittersWithTheirFields) {
  auto doc = json::Parse(R"({"name": "Fx", "children": [
    {"name": "Anim", "components": [{"type": "Animator", "fields": {"controller": "anim/screen", "speed": 2}}]},
    {"name": "Clips", "components": [{"type": "Animation",
        "fields": {"clip": "anim/pulse", "wrapMode": "Once", "playAutomatically": false}}]},
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {
        "loop": false, "duration": 2, "startLifetime": [1, 2], "startSpeed": 4, "startColor": ["#FF0000", "#00FF00"],
        "bursts": [{"time": 0, "count": 5}], "rateOverTime": 0, "shape": "Cone", "simulationSpace": "World",
        "colorOverLifetime": [{"time": 0, "color": "white"}, {"time": 1, "color": "#FFFFFF00"}],
        "sizeOverLifetime": [[0, 1], [1, 0]], "sortingLayerName": "Default", "sortingOrder": 4,
        "useAutoRandomSeed": false, "randomSeed": 3}}]}
  ]})");
  ASSERT_TRUE(doc);
  auto tpl = Templates::Build(*doc, "Fx");
  ASSERT_TRUE(tpl);
  GameObject* fx = Instantiate(*tpl);

  auto* animator = fx->transform().Find("Anim")->gameObject().GetComponent<Animator>();
  ASSERT_TRUE(animator && animator->runtimeAnimatorController());
  EXPECT_FLOAT_EQ(animator->speed, 2);
  // The first of the 16 steps does not advance the clip. The other 15 give 15 / 60 x 2 = 0.5 s,
  // where the scale is 2.
  Step(16);  // 15 advances at speed 2: 0.5 s of the clip
  EXPECT_NEAR(animator->transform().localScale().x, 2, 1e-3f);

  auto* clips = fx->transform().Find("Clips")->gameObject().GetComponent<Animation>();
  ASSERT_TRUE(clips && clips->clip);
  EXPECT_EQ(clips->wrapMode, WrapMode::Once);
  // Still idle after 16 frames, because the template turns automatic play off.
  EXPECT_FALSE(clips->isPlaying());
  EXPECT_TRUE(clips->Play("pulse"));

  auto* ps = fx->transform().Find("Sparks")->gameObject().GetComponent<ParticleSystem>();
  ASSERT_TRUE(ps);
  EXPECT_FALSE(ps->loop);
  // A two-element array gives the range's minimum and maximum; the colour pair below is read the
  // same way.
  EXPECT_FLOAT_EQ(ps->startLifetime.min, 1);
  EXPECT_FLOAT_EQ(ps->startLifetime.max, 2);
  EXPECT_EQ(ps->startColor.max, (Color{0, 1, 0, 1}));
  EXPECT_EQ(ps->shape, ParticleShape::Cone);
  EXPECT_EQ(ps->simulationSpace(), ParticleSimulationSpace::World);
  EXPECT_EQ(ps->colorOverLifetime.keys.size(), 2u);
  EXPECT_EQ(ps->sortingOrder, 4);
  // The rate is 0, so the burst is the only source, and after about 0.27 s none of its particles
  // has reached the shortest lifetime of 1 s.
  EXPECT_EQ(ps->particleCount(), 5);  // played on enable, burst in the frames above
}

TEST_F(AnimTemplatesTest, MembersOfTheWrongKindKeepTheirDefaults) {
  // This clip and the next share the same wrong members; only the key at 1e300 differs, and that
  // alone makes the whole load fail.
  dir.Write("assets/anim/odd.json", R"({"name": 3, "loop": "yes", "length": "long",
    "curves": [{"property": "scale.x", "path": 1, "keys": [[0, 1], [1e300, 3], [1, 2]]}]})");
  dir.Write("assets/anim/ok.json", R"({"name": 3, "loop": "yes", "length": "long",
    "curves": [{"property": "scale.x", "path": 1, "keys": [[0, 1], [2, 3]]}]})");
  EXPECT_EQ(Resources::Load<AnimationClip>("anim/odd"), nullptr);  // a key past the float range
  auto clip = Resources::Load<AnimationClip>("anim/ok");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "");
  EXPECT_FALSE(clip->loop);
  // The unreadable length gives way to the time of the last key, 2.
  EXPECT_FLOAT_EQ(clip->length, 2);
  ASSERT_EQ(clip->curves.size(), 1u);
  EXPECT_EQ(clip->curves[0].path, "");
  // At least one warning for each member, since both clips carry the same mistakes and may each
  // log them.
  for (const char* member : {"'name'", "'loop'", "'length'", "'path'"})
    EXPECT_GE(logs.Count(LogType::Warning, member), 1u) << member;

  auto doc = json::Parse(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {
      "bursts": [{"time": "now", "count": "many", "cycles": 2.5, "interval": [1]}], "startSpeed": [1, 1e300],
      "colorOverLifetime": [{"time": "0", "color": "white"}]}}]})");
  ASSERT_TRUE(doc);
  auto tpl = Templates::Build(*doc, "Fx");
  ASSERT_TRUE(tpl);
  // Read from the template itself; nothing is instantiated here.
  auto* ps = tpl->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // A burst with wrong members is kept and filled with defaults, whereas the colour key with a
  // text time is dropped, which leaves that list empty.
  ASSERT_EQ(ps->bursts.size(), 1u);
  // Compared with a default-constructed burst, so the checks still hold if the defaults change.
  const ParticleBurst defaults;
  EXPECT_EQ(ps->bursts[0].time, defaults.time);
  EXPECT_EQ(ps->bursts[0].count, defaults.count);
  EXPECT_EQ(ps->bursts[0].cycles, defaults.cycles);
  EXPECT_EQ(ps->bursts[0].interval, defaults.interval);
  EXPECT_TRUE(ps->colorOverLifetime.keys.empty());
  EXPECT_TRUE(logs.Contains("startSpeed"));
  for (const char* member : {"'time'", "'count'", "'cycles'", "'interval'"})
    EXPECT_GE(logs.Count(LogType::Warning, member), 1u) << member;
}

}  // namespace
