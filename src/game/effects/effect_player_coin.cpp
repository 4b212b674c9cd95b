/*
 * Plays a coin burst: a pooled object emits particles for a while, then the live particles are
 * steered to a target, and the returned promise resolves around the first arrival. PlayCoinEffectW
 * and PlayCoinEffectG only convert the start point and end in PlayCoinEffectAt, which gets the
 * burst and starts two tasks on the shared host, the sound and Flight. Flight waits out the
 * emission, copies the particles of the burst's direct emitter children and starts a Homing task
 * per emitter. It sends the burst back to the pool after the slowest arrival.
 */
#include "game/effects/effect_player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/object_pool.h"
#include "frame/ui_coord.h"
#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/render.h"

using platform::GameObject;
using platform::Promise;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

namespace game {

// ---- coin flights ----

namespace {

// Both the name prefix and the component are required, so Flight can use the ParticleSystem of an
// accepted child without a null check.
bool IsEmitter(const Transform& child) {
  return child.name().starts_with(EffectPlayer::kEmitterPrefix) &&
         child.gameObject().GetComponent<platform::ParticleSystem>() != nullptr;
}

// Homes the particles copied from one emitter on `target`, out-cubic, sizes toward 0.5.
platform::Task Homing(Ref<platform::ParticleSystem> ps, std::vector<platform::Particle> buffer, int n,
                      Vector3 target, float savedGravity, std::vector<float> timing, float total) {
  // Start values are kept apart because the loop overwrites the buffer, while each frame
  // interpolates from the start and not from the last position.
  std::vector<Vector3> startPos(n);
  std::vector<float> startSize(n);
  for (int i = 0; i < n; ++i) {
    startPos[i] = buffer[i].position;
    startSize[i] = buffer[i].startSize;
  }
  float t = 0;
  while (ps) {
    if (t >= total) {
      // Flight set gravity to 0 for the steering; it is put back so that the pooled emitter
      // behaves as before on its next use. With no particles total is 0 and this runs on the first
      // pass.
      ps->gravityModifier = savedGravity;
      co_return;
    }
    const float dt = platform::Time::deltaTime();
    t += dt;
    for (int i = 0; i < n; ++i) {
      platform::Particle& p = buffer[i];
      // timing holds pairs: the delay at 2 * i and the flight time at 2 * i + 1.
      const float d = timing[2 * i];
      const float f = timing[2 * i + 1];
      if (d > t) {
        // A particle still in its delay is moved by hand along its own velocity, since
        // SetParticles writes this buffer back and would otherwise pin it to its old position.
        p.position = p.position + p.totalVelocity() * dt;
        continue;
      }
      if (p.velocity != Vector3{}) p.velocity = Vector3{};
      if (t >= d + f) {
        p.remainingLifetime = 0;
      } else {
        // u falls from 1 to 0 over the flight. With d = 0.1, f = 0.5 and t = 0.35, u is 0.5 and k
        // is 0.875, so most of the way is done at half time.
        const float u = 1 - (t - d) / f;
        const float k = 1 - u * u * u;
        p.position = startPos[i] + (target - startPos[i]) * k;
        p.startSize = startSize[i] + (0.5f - startSize[i]) * k;
      }
    }
    ps->SetParticles(buffer, n);
    co_await platform::NextFrame();
  }
}

platform::Task CoinSound() {
  co_await platform::WaitForSeconds(EffectPlayer::kCoinSoundDelay);
  EffectPlayer::PlaySound(EffectPlayer::kCoinTypes[1]);
}

// The promise is tied to the earliest arrival and the despawn to the latest, so callers can react
// to the first coin while others still fly.
platform::Task Flight(Promise<void> done, float emitDur, Ref<GameObject> burst, Vector3 targetPos,
                      std::string type, Ref<platform::Component> host) {
  // A type that matches no name stays at -1, and the emitters then keep the material they have.
  int typeIndex = -1;
  for (int i = 0; i < 3; ++i) {
    if (type == EffectPlayer::kCoinTypes[i]) typeIndex = i;
  }
  if (typeIndex >= 0) {
    std::shared_ptr<const platform::Material> m = EffectPlayer::CoinMaterial(typeIndex);
    Transform& bt = burst->transform();
    for (int c = 0; c < bt.childCount(); ++c) {
      Transform* child = bt.GetChild(c);
      if (!IsEmitter(*child)) continue;
      child->gameObject().GetComponent<platform::ParticleSystem>()->SetMaterial(m);
    }
  }
  co_await platform::WaitForSeconds(emitDur);
  // The burst may have gone during the wait; the promise is resolved all the same so that callers
  // do not hang.
  if (!burst) {
    done.Resolve();
    co_return;
  }
  float latest = 0;
  // Larger than the arrival times drawn below, which end at about 1.0, so the first particle
  // replaces it.
  float earliest = 999;
  bool anyParticle = false;
  Transform& bt = burst->transform();
  for (int c = 0; c < bt.childCount(); ++c) {
    Transform* child = bt.GetChild(c);
    if (!IsEmitter(*child)) continue;
    auto* ps = child->gameObject().GetComponent<platform::ParticleSystem>();
    const float savedGravity = ps->gravityModifier;
    ps->gravityModifier = 0;
    std::vector<platform::Particle> buffer;
    const int n = ps->GetParticles(buffer);
    std::vector<float> timing(2 * static_cast<std::size_t>(n));
    float total = 0;
    for (int i = 0; i < n; ++i) {
      // Drawn per particle so that the coins do not move as one block; the arrival d + f lies
      // between 0.5 and 1.0 seconds.
      const float d = frame::GameGlobals::Random(0.0f, 0.2f);
      const float f = frame::GameGlobals::Random(0.5f, 0.8f);
      timing[2 * i] = d;
      timing[2 * i + 1] = f;
      total = std::max(total, d + f);
      earliest = std::min(earliest, d + f);
      anyParticle = true;
    }
    latest = std::max(latest, total);
    Vector3 homing = targetPos;
    if (ps->simulationSpace() == platform::ParticleSimulationSpace::Local) {
      // Turned back by the emitter's world rotation (about z only, the game is flat); not scaled.
      const Vector3 d = targetPos - bt.position();
      // The minus sign undoes the emitter's turn. For an emitter at 90 degrees, an offset of (0,
      // 2) becomes (2, 0).
      const float a = -child->eulerAngles().z * 3.14159265358979f / 180.0f;
      homing = Vector3{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a), d.z};
    }
    if (host) {
      platform::StartTask(*host, Homing(Ref<platform::ParticleSystem>(ps), std::move(buffer), n, homing,
                                        savedGravity, std::move(timing), total));
    }
  }
  // earliest still holds its start value when no emitter had a particle, so it must not be used as
  // a delay then.
  if (anyParticle) {
    frame::DelayScheduler::Schedule(earliest, [done] { done.Resolve(); });
  } else {
    // Callers credit coins on this: do not hold it back when nothing flies.
    done.Resolve();
  }
  if (latest > 0) {
    co_await platform::WaitForSeconds(latest);
  } else {
    co_await platform::NextFrame();
  }
  if (burst) frame::ObjectPoolManager::Despawn(burst.Get());
}

}  // namespace

// Takes the burst from InitGO when prefName is given, otherwise from the default coin template.
// Without a template or a host the promise comes back already resolved, so code that waits on it
// goes on.
Promise<void> EffectPlayer::PlayCoinEffectAt(platform::Vector2 canvasPos, Vector3 targetPos, std::string type,
                                             float emitDur, std::string_view prefName) {
  State& s = state();
  GameObject* burst = nullptr;
  if (!prefName.empty()) {
    burst = InitGO(prefName, nullptr);
  } else {
    // Loaded at first use and kept in the shared state; a failed load leaves coinBurst unset, so
    // the next call tries again.
    if (!s.coinBurst) {
      s.coinBurst = frame::GameGlobals::LoadRes<GameObject>(kCoinBurstPath);
      if (s.coinBurst) frame::ObjectPoolManager::Preload(*s.coinBurst, 1, s.effectRoot.Get());
    }
    if (s.coinBurst) burst = frame::ObjectPoolManager::Spawn(*s.coinBurst, Vector3{}, Vector3{});
  }
  if (!burst) {
    platform::Log::Warning(std::string(kMissingTemplateWarning) +
                           std::string(prefName.empty() ? kCoinBurstPath : prefName));
    return Promise<void>::Resolved();
  }
  burst->transform().SetLocalPosition(Vector3{canvasPos.x, canvasPos.y, 0});
  burst->transform().SetLocalScale(Vector3::one());
  Promise<void> done;
  platform::Component* host = Host();
  if (!host) {
    platform::Log::Warning("EffectPlayer.PlayCoinEffect: no host");
    return Promise<void>::Resolved();
  }
  platform::StartTask(*host, CoinSound());
  platform::StartTask(*host,
                      Flight(done, emitDur, Ref<GameObject>(burst), targetPos, std::move(type), s.host));
  return done;
}

// Only the start point is converted. targetPos goes through unchanged, because Flight compares it
// with world positions.
Promise<void> EffectPlayer::PlayCoinEffectW(Vector3 origPosW, Vector3 targetPos, std::string type,
                                            float emitDur, std::string_view prefName) {
  return PlayCoinEffectAt(frame::UICoord::World2Canvas(origPosW), targetPos, std::move(type), emitDur,
                          prefName);
}

Promise<void> EffectPlayer::PlayCoinEffectG(Vector3 origPosG, Vector3 targetPos, std::string type,
                                            float emitDur, std::string_view prefName) {
  return PlayCoinEffectAt(frame::UICoord::CanvasG2L(origPosG), targetPos, std::move(type), emitDur, prefName);
}

}  // namespace game
