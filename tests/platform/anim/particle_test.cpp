/*
 * Emits particles with a fixed seed, runs whole frames and compares ages, positions and quads with
 * values worked out by hand. Burst creates a system that starts as soon as its object is
 * activated; tests that change its settings afterwards mostly call Restart so that particles are
 * emitted under the new ones. Unlike an entering frame of an animation, the first step already
 * moves particles, so n steps mean n/60 s of life. Live takes a snapshot that later frames don't
 * alter, which lets a test compare before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/render/render.h"
#include "support/engine_fixture.h"

namespace {

using namespace platform;

constexpr float kDt = 1.0f / 60.0f;

class AnimParticleTest : public testsupport::EngineTest {
 protected:
  // A burst of `count` particles at `burstTime`, nothing else emitted, made inactive so that its
  // settings are in place when it plays on enable.
  ParticleSystem* Burst(int count = 12, float burstTime = 0, Vector3 at = {5, 5, 0}) {
    GameObject* go = GameObject::Create("Sparks");
    go->SetActive(false);
    go->transform().SetPosition(at);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 1;
    ps->rateOverTime = 0;
    ps->bursts = {{burstTime, count, 1, 0.01f}};
    ps->startLifetime = 2;
    ps->startSpeed = 3;
    // With a point shape particles start at the emitter's origin, so the distance from it is
    // simply speed times age.
    ps->shape = ParticleShape::Point;
    // A fixed seed makes the random directions repeatable from run to run.
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 7;
    go->SetActive(true);
    return ps;
  }
  static std::vector<Particle> Live(const ParticleSystem& ps) {
    std::vector<Particle> out;
    ps.GetParticles(out);
    return out;
  }
};

TEST_F(AnimParticleTest, BurstCountLifetimesAndPositionsAfterNFrames) {
  ParticleSystem* ps = Burst();
  EXPECT_TRUE(ps->isPlaying());
  Step(30);
  auto live = Live(*ps);
  ASSERT_EQ(live.size(), 12u);
  for (const Particle& p : live) {
    // Emitted at time 0 and simulated for 30 frames: lived 0.5 s at 3 units/s from the centre.
    EXPECT_NEAR(p.remainingLifetime, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(p.startLifetime, 2);
    EXPECT_NEAR(p.velocity.magnitude(), 3, 1e-4f);
    EXPECT_NEAR(p.position.magnitude(), 1.5f, 1e-4f);  // local space
  }
  EXPECT_TRUE(ps->IsAlive());
  // 119 frames in all are just short of the 2 s lifetime, so everything is still alive. One more
  // frame reaches 2 s and removes all twelve at once.
  Step(89);  // 1.983 s
  EXPECT_EQ(ps->particleCount(), 12);
  Step(1);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  // Emission was over after the 1 s duration, but the system counts as stopped once its last
  // particle has gone.
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(AnimParticleTest, ABurstInsideAFrameAgesItsParticlesFromItsOwnTime) {
  ParticleSystem* ps = Burst(3, 0.1f);
  Step(6);  // [0, 0.1): not yet
  EXPECT_EQ(ps->particleCount(), 0);
  Step();  // the frame [0.1, 0.1167) holds the burst
  // Seven frames end at 0.1167 s, so a particle born at 0.1 s is 0.0167 s old and has 1.9833 s
  // left.
  for (const Particle& p : Live(*ps)) EXPECT_NEAR(p.remainingLifetime, 2 - (7 * kDt - 0.1f), 1e-4f);
  // The loop above passes without checking anything when there are no particles, so the count has
  // to be checked too.
  EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(AnimParticleTest, GravityModifierPullsDownTheWorldAxis) {
  ParticleSystem* ps = Burst(1);
  ps->startSpeed = 0;
  ps->gravityModifier = 1;
  // Burst has already started the system with speed 3, so it is started again for the particle to
  // be emitted at rest.
  ps->Restart();
  const int n = 30;
  Step(n);
  auto live = Live(*ps);
  ASSERT_EQ(live.size(), 1u);
  // Semi-implicit steps: v_k = g k dt, y_n = g dt² n(n+1)/2.
  EXPECT_NEAR(live[0].position.y, ParticleSystem::gravity.y * kDt * kDt * n * (n + 1) / 2, 1e-4f);
  EXPECT_NEAR(live[0].velocity.y, ParticleSystem::gravity.y * kDt * n, 1e-4f);
}

TEST_F(AnimParticleTest, RateOverTimeEmitsContinuouslyAndLoops) {
  ParticleSystem* ps = Burst(0);
  ps->bursts.clear();
  ps->rateOverTime = 60;
  ps->loop = true;
  ps->duration = 0.25f;
  ps->startLifetime = 10;
  ps->Restart();
  // Two seconds at 60 a second give 120 particles over eight loops of 0.25 s. The lifetime of 10 s
  // keeps them all alive; the tolerance of 1 allows for rounding at a frame's edge.
  Step(120);
  EXPECT_NEAR(ps->particleCount(), 120, 1);
  EXPECT_TRUE(ps->isEmitting());
  ps->Stop();  // stops emitting; the particles live on
  // Ten more frames of emission would have brought the count to 130.
  Step(10);
  EXPECT_NEAR(ps->particleCount(), 120, 1);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(AnimParticleTest, LiveParticlesCanBeReadAndWrittenBack) {
  ParticleSystem* ps = Burst(4);
  // The size factor falls from 1 at birth to 0 at death, so it equals the share of life that is
  // left.
  ps->sizeOverLifetime.keys = {{0, 1}, {1, 0}};
  Step(30);
  auto live = Live(*ps);
  ASSERT_EQ(live.size(), 4u);
  EXPECT_NEAR(live[0].GetCurrentSize(*ps), 0.75f, 1e-4f);  // a quarter of its life gone
  live[0].position = {100, 0, 0};
  live[0].velocity = {0, 0, 0};
  live[0].startSize = 0.5f;
  live[1].remainingLifetime = 0;  // removed
  // Three of the four are passed and one of those has no life left, so two remain.
  ps->SetParticles(live, 3);      // and the fourth left out
  ASSERT_EQ(ps->particleCount(), 2);
  Step();
  auto after = Live(*ps);
  // Order is kept: index 0 is the edited particle, and index 1 is the one that was at index 2
  // before the removal.
  EXPECT_EQ(after[0].position, Vector3(100, 0, 0));
  EXPECT_NEAR(after[0].remainingLifetime, 1.5f - kDt, 1e-4f);
  // The edited start size is scaled by the life left: 0.5 * 1.4833 / 2 = 0.371.
  EXPECT_NEAR(after[0].GetCurrentSize(*ps), 0.5f * (after[0].remainingLifetime / 2), 1e-4f);
  EXPECT_NEAR(after[1].position.magnitude(), 1.5f + 3 * kDt, 1e-4f);
}

TEST_F(AnimParticleTest, RestartClearsAndPlaysAgainWithTheSameSeed) {
  ParticleSystem* ps = Burst();
  Step(10);
  auto first = Live(*ps);
  ps->Restart();
  EXPECT_EQ(ps->particleCount(), 0);
  Step(10);
  auto again = Live(*ps);
  ASSERT_EQ(again.size(), first.size());
  // Exact equality is intended, since the same seed and the same frames must repeat the same
  // arithmetic.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i].position, first[i].position) << i;
  ps->randomSeed = 8;
  ps->Restart();
  Step(10);
  EXPECT_FALSE(Live(*ps)[0].position == first[0].position);
}

TEST_F(AnimParticleTest, SwitchingSimulationSpaceKeepsParticlesInPlace) {
  ParticleSystem* ps = Burst(5);
  // Together with the emitter's position of (5, 5), the quarter turn makes local and world
  // coordinates differ, so a missing conversion would show.
  ps->transform().SetLocalEulerAngles({0, 0, 90});
  Step(10);
  auto local = Live(*ps);
  ps->SetSimulationSpace(ParticleSimulationSpace::World);
  auto world = Live(*ps);
  for (std::size_t i = 0; i < local.size(); ++i) {
    Vector3 expected = ps->transform().TransformPoint(local[i].position);  // no parent: the same place
    EXPECT_NEAR(world[i].position.x, expected.x, 1e-4f);
    EXPECT_NEAR(world[i].position.y, expected.y, 1e-4f);
  }
  // In world space moving the emitter leaves its particles behind.
  Vector3 before = Live(*ps)[0].position;
  ps->transform().SetPosition({50, 50, 0});
  Step();
  // The particle covers one frame of its own flight, 3 / 60 = 0.05, although the emitter jumped by
  // 45 on both axes.
  EXPECT_NEAR((Live(*ps)[0].position - before).magnitude(), 3 * kDt, 1e-4f);
}

TEST_F(AnimParticleTest, LocalScalingIgnoresAScaledParentAndHierarchyFollowsIt) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->transform().SetLocalScale({0.01f, 0.01f, 1});
  ParticleSystem* ps = Burst(1);
  ps->transform().SetParent(&canvas->transform(), false);
  ps->transform().SetLocalPosition({100, 0, 0});  // world (1, 0)
  ps->transform().SetLocalScale({2, 2, 1});
  ps->Restart();
  Step(30);
  Particle p = Live(*ps)[0];
  EXPECT_NEAR(p.position.magnitude(), 1.5f, 1e-4f);
  Vector3 world = ps->ParticleToWorld(p.position);
  // The particle is 1.5 from the centre in its own space; the emitter's scale of 2 makes that 3,
  // and the canvas's 0.01 is left out.
  EXPECT_NEAR((world - Vector3(1, 0, 0)).magnitude(), 3.0f, 1e-4f);  // own scale 2 only
  EXPECT_NEAR((ps->WorldToParticle(world) - p.position).magnitude(), 0, 1e-4f);
  ps->scalingMode = ParticleScalingMode::Hierarchy;
  // Now the canvas's scale counts as well: 1.5 * 2 * 0.01 = 0.03.
  EXPECT_NEAR((ps->ParticleToWorld(p.position) - Vector3(1, 0, 0)).magnitude(), 0.03f, 1e-5f);
}

TEST_F(AnimParticleTest, WithChildrenReachesChildSystemsAndInactiveOnesStayQuiet) {
  ParticleSystem* parent = Burst(2);
  GameObject* child = GameObject::Create("Child", &parent->transform());
  // Inactive while it is set up, or the system could start before playOnAwake is turned off.
  child->SetActive(false);
  auto* childPs = child->AddComponent<ParticleSystem>();
  childPs->playOnAwake = false;
  childPs->rateOverTime = 0;
  childPs->bursts = {{0, 3, 1, 0.01f}};
  child->SetActive(true);
  EXPECT_FALSE(childPs->isPlaying());
  // The child doesn't start by itself, so if it plays now, the parent's Restart has reached it.
  parent->Restart();
  EXPECT_TRUE(childPs->isPlaying());
  Step();
  EXPECT_EQ(childPs->particleCount(), 3);
  EXPECT_TRUE(parent->IsAlive());
  child->SetActive(false);  // a disabled system stops and clears
  EXPECT_EQ(childPs->particleCount(), 0);
  Step(5);
  EXPECT_EQ(childPs->particleCount(), 0);
}

TEST_F(AnimParticleTest, DrawItemCarriesLayerOrderMaterialAndOneQuadPerParticle) {
  // The layer table is shared by the whole program, so the test puts the plain one back at its
  // end. "Effects" is third in this table, hence the layer index 2.
  SortingLayers::SetTable({"Default", "Board", "Effects"});
  ParticleSystem* ps = Burst(6);
  ps->sortingLayerName = "Effects";
  ps->sortingOrder = 3;
  ps->startColor = Color{1, 0, 0, 1};
  ps->colorOverLifetime.keys = {{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0}}};
  auto tex = std::make_shared<Texture>();
  auto mat = std::make_shared<Material>();
  mat->shader = ShaderKind::ParticleTextured;
  mat->SetTexture("_MainTex", tex);
  ps->SetMaterial(mat);
  DrawItem item;
  EXPECT_FALSE(ps->BuildDrawItem(item));  // nothing alive yet
  Step(60);
  ASSERT_TRUE(ps->BuildDrawItem(item));
  EXPECT_EQ(item.key.layerIndex, 2);
  EXPECT_EQ(item.key.order, 3);
  EXPECT_EQ(item.texture.get(), tex.get());
  EXPECT_EQ(item.material.get(), mat.get());
  // Six particles with four vertices and two triangles each: 24 vertices and 36 indices.
  EXPECT_EQ(item.mesh.vertices.size(), 24u);
  EXPECT_EQ(item.mesh.indices.size(), 36u);
  EXPECT_NEAR(item.mesh.vertices[0].color.a, 0.5f, 1e-3f);  // half its life gone
  // The start colour and the colour over lifetime are multiplied: the white key's green 1 times
  // the red start colour's 0 is 0.
  EXPECT_FLOAT_EQ(item.mesh.vertices[0].color.g, 0);
  // Quads are placed and sized through the world-to-screen mapping: size 1 at 100 pixels a unit.
  ParticleSystem::SetWorldToScreen([](Vector3 w) { return Vector2(w.x * 100, w.y * 100); });
  ASSERT_TRUE(ps->BuildDrawItem(item));
  // The mapping is static and would stay in force for other systems, so it is cleared as soon as
  // the item is built.
  ParticleSystem::SetWorldToScreen(nullptr);
  Particle first = Live(*ps)[0];
  Vector2 centre = Vector2(ps->ParticleToWorld(first.position)) * 100;
  // Vertices 0 and 2 are opposite corners, so their midpoint is the particle's centre and their
  // difference is the quad's size.
  const Vertex& bl = item.mesh.vertices[0];
  const Vertex& tr = item.mesh.vertices[2];
  EXPECT_NEAR((bl.position + tr.position).x / 2, centre.x, 1e-2f);
  EXPECT_NEAR(tr.position.x - bl.position.x, 100, 1e-2f);
  EXPECT_NEAR(tr.position.y - bl.position.y, 100, 1e-2f);
  // Without a material the shared textured-particle material is used.
  ps->SetMaterial(nullptr);
  EXPECT_EQ(ps->material()->shader, ShaderKind::ParticleTextured);
  SortingLayers::SetTable({"Default"});
}

}  // namespace
