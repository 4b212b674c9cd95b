/*
 * Tests the coin burst of EffectPlayer::PlayCoinEffect: the emission wait, the flight of the
 * particles to a target, and the moments at which the promise resolves and the burst is put away.
 * A typical test registers a burst template, starts the effect and fills the emitters of the live
 * copy by hand before stepping. The filling has to come after the call, which makes the copy, and
 * before the emission wait ends, when the live particles are taken up. Sounds are recorded with
 * their frame, so their timing can be compared with the start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "effects_harness.h"
#include "platform/anim/particle_system.h"

using game::EffectPlayer;
using namespace platform;

namespace {

// Random floats scripted as fractions of their range (0.5 once the script runs out).
class ScriptedRandom : public Random {
 public:
  std::deque<float> fractions;
  // The fraction goes into the top 24 bits: 0 gives 0, 0.5 gives 0x80000000 and 1 gives
  // 0xFFFFFF00. Fractions must stay within 0 to 1, since a larger one would lose its high bits. A
  // draw uses up one entry, so a script has to follow the order in which the tested code draws.
  std::uint32_t NextUInt32() override {
    float t = 0.5f;
    if (!fractions.empty()) {
      t = fractions.front();
      fractions.pop_front();
    }
    return static_cast<std::uint32_t>(std::lround(t * 16777215.0)) << 8;
  }
};

class EffectPlayerCoinTest : public effectstest::EffectsTest {
 protected:
  // `rng` and `sounds` are declared further down but are initialised before this body runs. The
  // sink keeps `this`, so it may be called only while the fixture lives.
  EffectPlayerCoinTest() {
    Random::SetCurrent(rng);
    EffectPlayer::SetSoundSink([this](std::string_view name) {
      sounds.push_back({std::string(name), Frame()});
    });
  }

  long Frame() const { return static_cast<long>(engine.time().frameCount); }

  // A burst with the given emitters (name, rotation about z) and one carried child.
  GameObject& MakeBurst(const std::string& path, const std::vector<std::pair<std::string, float>>& emitters) {
    GameObject& t = AddTemplate(path);
    for (const auto& [name, angle] : emitters) {
      GameObject* e = GameObject::Create(name, &t.transform());
      e->transform().SetLocalEulerAngles({0, 0, angle});
      auto* ps = e->AddComponent<ParticleSystem>();
      // With emission off, the particles come from Fill alone and their number is known.
      ps->rateOverTime = 0;
      ps->loop = false;
      ps->playOnAwake = false;
      ps->useAutoRandomSeed = false;
      ps->gravityModifier = 0.7f;
    }
    // Added last, so the emitters keep the child indices of the list passed in. It has no particle
    // system, so Emitter must not be asked for its index.
    GameObject::Create("glow", &t.transform());
    return t;
  }

  static ParticleSystem* Emitter(GameObject& burst, int index) {
    return burst.transform().GetChild(index)->gameObject().GetComponent<ParticleSystem>();
  }

  // Gives an emitter `n` still particles at its centre with long lives.
  static void Fill(ParticleSystem& ps, int n) {
    // A lifetime of 100 s outlasts the tests, so a particle that vanishes was removed by the coin
    // flight and did not die of age.
    std::vector<Particle> list(n);
    for (Particle& p : list) {
      p.remainingLifetime = 100;
      p.startSize = 2;
    }
    ps.SetParticles(list);
  }

  // Bursts that were put away are inactive and get passed over. Tests go on using the pointer
  // after the flight, which works because a finished burst is deactivated and not destroyed.
  GameObject* LiveBurst() {
    for (int i = 0; i < EffectPlayer::EffectRoot()->childCount(); ++i) {
      GameObject& go = EffectPlayer::EffectRoot()->GetChild(i)->gameObject();
      if (go.activeSelf() && go.transform().childCount() > 0) return &go;
    }
    return nullptr;
  }

  struct Sound {
    std::string name;
    long frame;
  };
  std::shared_ptr<ScriptedRandom> rng = std::make_shared<ScriptedRandom>();
  std::vector<Sound> sounds;
};

TEST_F(EffectPlayerCoinTest, ResolvesAtTheFirstArrivalAndHandsBackAtTheLast) {
  MakeBurst(std::string(EffectPlayer::kCoinBurstPath), {{"fx_a", 0}, {"fx_b", 0}});
  // Emitter a: arrivals 0 + 0.55 and 0.1 + 0.8; emitter b: 0.2 + 0.8.
  rng->fractions = {0, 1.0f / 6, 0.5f, 1, 1, 1};
  const long start = Frame();
  Promise<void> done = EffectPlayer::PlayCoinEffect({0, 0, 0}, {3, 4, 0}, "gold", 0.5f);
  GameObject* burst = LiveBurst();
  ASSERT_NE(burst, nullptr);
  Fill(*Emitter(*burst, 0), 2);
  Fill(*Emitter(*burst, 1), 1);
  EXPECT_EQ(Emitter(*burst, 0)->material().get(), EffectPlayer::CoinMaterial(0).get());
  long resolvedAt = -1, handedBackAt = -1;
  for (int f = 0; f < 120; ++f) {
    Step();
    if (resolvedAt < 0 && done.IsResolved()) resolvedAt = Frame() - start;
    if (handedBackAt < 0 && !burst->activeSelf()) handedBackAt = Frame() - start;
  }
  // 60 frames a second: 0.5 + 0.55 s is frame 63, 0.5 + 1.0 s frame 90.
  EXPECT_NEAR(resolvedAt, 63, 1);
  EXPECT_NEAR(handedBackAt, 90, 1);
  // Three coins fly but the burst plays one sound, at 0.6 s (frame 36), ahead of the first
  // arrival.
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].name, EffectPlayer::kCoinTypes[1]);
  EXPECT_NEAR(sounds[0].frame - start, 36, 1);
  EXPECT_FLOAT_EQ(Emitter(*burst, 0)->gravityModifier, 0.7f);  // restored after the flight
}

TEST_F(EffectPlayerCoinTest, WithoutLiveParticlesResolvesAtTheEndOfTheEmissionWait) {
  MakeBurst(std::string(EffectPlayer::kCoinBurstPath), {{"fx_a", 0}});
  const long start = Frame();
  Promise<void> done = EffectPlayer::PlayCoinEffect({0, 0, 0}, {3, 4, 0}, "diamond", 1.0f);
  GameObject* burst = LiveBurst();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(Emitter(*burst, 0)->material().get(), EffectPlayer::CoinMaterial(2).get());
  long resolvedAt = -1;
  for (int f = 0; f < 70 && resolvedAt < 0; ++f) {
    Step();
    if (done.IsResolved()) resolvedAt = Frame() - start;
  }
  // With nothing to fly there is no first arrival, so the end of the 1 s wait (60 frames) settles
  // the promise instead and an empty burst can't leave the caller waiting.
  EXPECT_NEAR(resolvedAt, 60, 1);
  Step(2);
  EXPECT_FALSE(burst->activeSelf());
  // The sound is on its own clock, 0.6 s after the call whatever the wait.
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_NEAR(sounds[0].frame - start, 36, 1);
}

TEST_F(EffectPlayerCoinTest, ParticlesHomeOnTheTargetInTheEmittersLocalSpace) {
  MakeBurst("fx/turned", {{"fx_a", 90}, {"not_an_emitter", 0}});
  rng->fractions = {0, 1};  // no drift, 0.8 s of flight
  // Particle positions are local to an emitter turned by 90 degrees, so this target has to become
  // (1, -2, 0) there. Storing the world value unchanged would show the particle at (-1, 2, 0) in
  // the world.
  const Vector3 target{2, 1, 0};
  Promise<void> done = EffectPlayer::PlayCoinEffect({0, 0, 0}, target, "other", 0.1f, "fx/turned");
  GameObject* burst = LiveBurst();
  ASSERT_NE(burst, nullptr);
  ParticleSystem* ps = Emitter(*burst, 0);
  ASSERT_EQ(ps->simulationSpace(), ParticleSimulationSpace::Local);
  Fill(*ps, 1);
  Fill(*Emitter(*burst, 1), 1);
  Step(53);  // the emission wait (6 frames), then a frame before the 0.8 s flight ends
  std::vector<Particle> live;
  ASSERT_EQ(ps->GetParticles(live), 1);
  const Vector3 w = ps->ParticleToWorld(live[0].position);
  EXPECT_NEAR(w.x, target.x, 0.05f);
  EXPECT_NEAR(w.y, target.y, 0.05f);
  EXPECT_NEAR(live[0].startSize, 0.5f, 0.05f);
  // A child without the emitter prefix is carried along untouched.
  std::vector<Particle> other;
  ASSERT_EQ(Emitter(*burst, 1)->GetParticles(other), 1);
  EXPECT_EQ(other[0].startSize, 2);
  // That makes 58 steps, past the arrival at 6 + 48 = 54.
  Step(5);
  EXPECT_EQ(ps->GetParticles(live), 0);  // removed on arrival
  EXPECT_TRUE(done.IsResolved());
}

TEST_F(EffectPlayerCoinTest, AMissingBurstWarnsAndResolvesAtOnce) {
  Promise<void> done = EffectPlayer::PlayCoinEffect({0, 0, 0}, {1, 1, 0}, "gold", 0.5f, "fx/none");
  EXPECT_TRUE(done.IsResolved());
  EXPECT_EQ(logs.Count(LogType::Warning, EffectPlayer::kMissingTemplateWarning), 1u);
  EXPECT_TRUE(sounds.empty());
}

}  // namespace
