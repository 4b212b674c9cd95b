/*
 * Plays animator states, pooled particle effects, shakes and lightning sounds, mostly handing the
 * caller a promise for the end. Animator waits, shakes and lightning run as tasks on the host from
 * Init, while timed particle effects rely on the delay scheduler alone. Shakes are the ones
 * recorded by name in the shared routines map, which is how a later call finds and stops them.
 * Where the host or the animator is missing, the promise comes back already resolved, so a waiting
 * caller goes on.
 */
#include "game/effects/effect_player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/game_log.h"
#include "frame/object_pool.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using platform::GameObject;
using platform::Promise;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

namespace game {

// ---- animator playback ----

namespace {

platform::Task Playback(Ref<platform::Animator> anim, float offsetTs, int stateCnt, Promise<void> done) {
  // Reading waits for the end of the frame, which leaves the Play call made by PlayAnim time to
  // take effect.
  co_await platform::EndOfFrame();
  if (!anim) {
    done.Resolve();
    co_return;
  }
  platform::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  const bool hasOffset = std::fabs(offsetTs) > 0.000001f;
  // An offset needs a known last state, so a count below 1 becomes 1 and just the current state is
  // waited for.
  if (hasOffset && stateCnt < 1) stateCnt = 1;
  int count = 1;
  for (;;) {
    const int id = info.fullPathHash;
    float wait = info.length;
    // Clamped at zero: a 0.3 s state with an offset of -0.5 gives no wait instead of a negative
    // one.
    if (hasOffset && count >= stateCnt) wait = std::max(0.0f, info.length + offsetTs);
    co_await platform::WaitForSeconds(wait);
    if (stateCnt >= 1 && count >= stateCnt) break;
    bool changed = false;
    // The next state may show up late, so it is read up to three times over two extra frames. An
    // animator destroyed meanwhile counts as no change.
    for (int read = 0; read < 3 && !changed; ++read) {
      if (read > 0) co_await platform::NextFrame();
      if (!anim) break;
      info = anim->GetCurrentAnimatorStateInfo(0);
      changed = info.fullPathHash != id;
    }
    // The chain has stopped, so the promise resolves even if fewer than stateCnt states were
    // played.
    if (!changed) {
      co_await platform::NextFrame();
      break;
    }
    ++count;
  }
  done.Resolve();
}

}  // namespace

Promise<void> EffectPlayer::PlayAnim(platform::Animator* anim, std::string_view clipName, float offsetTs,
                                     int stateCnt) {
  platform::Component* host = Host();
  if (!anim || !host) {
    platform::Log::Warning(anim ? "EffectPlayer.PlayAnim: no host" : "EffectPlayer.PlayAnim: no animator");
    return Promise<void>::Resolved();
  }
  Promise<void> done;
  if (clipName == kCurrentStateMarker) {
    anim->Play(0);
  } else {
    anim->Play(clipName);
  }
  platform::StartTask(*host, Playback(Ref<platform::Animator>(anim), offsetTs, stateCnt, done));
  return done;
}

// ---- particle effects ----

void EffectPlayer::ParAnim(platform::ParticleSystem* ps) {
  if (!ps) return;
  ps->Stop();
  ps->Play();
}

// "Pop" becomes "Effects/Pop", while "#board/Pop" becomes "board/Pop": the marker is for templates
// outside the effects folder.
std::string EffectPlayer::EffectPath(std::string_view name) {
  if (name.starts_with(kPathMarker)) return std::string(name.substr(kPathMarker.size()));
  return std::string(kEffectsFolder) + std::string(name);
}

Promise<void> EffectPlayer::ParAnim(std::string_view name, Vector3 pos, float dur,
                                    std::optional<Vector3> scale, std::optional<float> rotation,
                                    Transform* root) {
  GameObject* go = InitGO(EffectPath(name), root);
  if (!go) {
    frame::GameLog::LogWarning(std::string(kNoEffectWarning) + std::string(name));
    return Promise<void>::Resolved();
  }
  go->transform().SetPosition(pos);
  if (rotation) go->transform().SetEulerAngles(Vector3{0, 0, *rotation});
  // Written on every call, since a pooled instance can still carry the scale of its previous use.
  go->transform().SetLocalScale(scale.value_or(Vector3::one()));
  Promise<void> done;
  Ref<GameObject> ref(go);
  frame::DelayScheduler::Schedule(dur, [ref, done] {
    // The instance may be destroyed before the delay ends; the promise resolves either way.
    if (ref) frame::ObjectPoolManager::Despawn(ref.Get());
    done.Resolve();
  });
  return done;
}

GameObject* EffectPlayer::ParAnim(std::string_view name, Vector3 pos) {
  GameObject* go = InitGO(EffectPath(name), nullptr);
  if (!go) return nullptr;
  go->transform().SetPosition(pos);
  go->transform().SetLocalScale(Vector3::one());
  // Parked under the name as passed, not the resolved path, so ClearAnim needs the same string,
  // marker included.
  StashGo(name, go, true);
  return go;
}

// ---- shakes ----

namespace {

// Each pass offsets the saved transform, not the current one, so the jitter never accumulates. A
// saved x of 10 with a random 4 gives 11.5; positions stay within 2.5 of the saved value, scales
// within 0.05, and z is kept.
platform::Task ShakeRoutine(std::string name, Ref<Transform> root, float dur, std::string type) {
  const float start = platform::Time::time();
  for (;;) {
    if (!root) {
      // With the root gone there are no children to restore; this just removes the routine's
      // entry.
      EffectPlayer::StopShake(name, nullptr, true);
      co_return;
    }
    const bool position = type == EffectPlayer::kShakePosition;
    const bool scale = type == EffectPlayer::kShakeScale;
    for (int i = 0; i < root->childCount(); ++i) {
      GameObject& child = root->GetChild(i)->gameObject();
      if (position) {
        const Vector3 saved = EffectPlayer::GetStashPosition(child);
        const float x = frame::GameGlobals::Random(0.0f, 5.0f) - 2.5f;
        const float y = frame::GameGlobals::Random(0.0f, 5.0f) - 2.5f;
        child.transform().SetLocalPosition(Vector3{saved.x + x, saved.y + y, saved.z});
      } else if (scale) {
        const Vector3 saved = EffectPlayer::GetStashScale(child);
        const float x = frame::GameGlobals::Random(0.0f, 0.1f) - 0.05f;
        const float y = frame::GameGlobals::Random(0.0f, 0.1f) - 0.05f;
        child.transform().SetLocalScale(Vector3{saved.x + x, saved.y + y, saved.z});
      }
    }
    // Tested after the jitter and then every fourth frame, so a shake can outlast dur by a few
    // frames. A dur of zero or less never ends here.
    if (dur > 0 && platform::Time::time() - start >= dur) {
      EffectPlayer::StopShake(name, root.Get(), true);
      co_return;
    }
    for (int f = 0; f < 4; ++f) co_await platform::NextFrame();
  }
}

}  // namespace

void EffectPlayer::Shake(const std::string& name, Transform& rootTrans, float dur, std::string type) {
  for (int i = 0; i < rootTrans.childCount(); ++i)
    StashGoTrans(rootTrans.GetChild(i)->gameObject(), false, true);
  StopShake(name, &rootTrans, false);
  platform::Component* host = Host();
  if (!host) {
    platform::Log::Warning("EffectPlayer.Shake: no host");
    return;
  }
  platform::TaskHandle h =
      platform::StartTask(*host, ShakeRoutine(name, Ref<Transform>(&rootTrans), dur, std::move(type)));
  // Recorded only while running, so HasRoutine does not report a shake that has already ended.
  if (!name.empty() && h.IsRunning()) state().routines[name] = h;
}

// Children are restored only if a shake is recorded under this name; otherwise nothing is touched.
void EffectPlayer::StopShake(const std::string& name, Transform* rootTrans, bool isRunEnd) {
  State& s = state();
  if (name.empty()) return;
  auto it = s.routines.find(name);
  if (it == s.routines.end()) return;
  // At its own end the routine is the caller and returns by itself, so only outside callers stop
  // the task.
  if (!isRunEnd) platform::StopTask(it->second);
  s.routines.erase(it);
  if (rootTrans) {
    for (int i = 0; i < rootTrans->childCount(); ++i) {
      UnstashGoTrans(rootTrans->GetChild(i)->gameObject(), false, -1);
    }
  }
}

// ---- lightning ----

namespace {

platform::Task ResolveNextFrame(Promise<void> done) {
  co_await platform::NextFrame();
  done.Resolve();
}

// With at least one target away from the start point, a frame passes before the keep time begins;
// with none, it begins at once.
platform::Task ResolveAfterStrikes(Promise<void> done, bool anyLater, float keep) {
  if (anyLater) co_await platform::NextFrame();
  frame::DelayScheduler::Schedule(keep, [done] { done.Resolve(); });
}

Promise<void> LightningNextFrame(platform::Component* host) {
  // Played before the host is checked, so the sound is heard even when the promise resolves
  // immediately.
  EffectPlayer::PlaySound(EffectPlayer::kLightningSound);
  Promise<void> done;
  if (host) {
    platform::StartTask(*host, ResolveNextFrame(done));
  } else {
    done.Resolve();
  }
  return done;
}

}  // namespace

Promise<void> EffectPlayer::Lightning(const std::vector<Vector3>&) {
  return LightningNextFrame(Host());
}

Promise<void> EffectPlayer::Lightning(Vector3, Vector3, float) {
  return LightningNextFrame(Host());
}

Promise<void> EffectPlayer::Lightning(Vector3 pointFrom, const std::vector<Vector3>& pointsTo, float,
                                      float keepDelay) {
  PlaySound(kLightningSound);
  bool anyLater = false;
  for (const Vector3& p : pointsTo) anyLater |= !(p == pointFrom);
  Promise<void> done;
  // A keepDelay of 0 still holds the promise for 0.02 s.
  const float keep = std::max(keepDelay, 0.02f);
  platform::Component* host = Host();
  if (host) {
    platform::StartTask(*host, ResolveAfterStrikes(done, anyLater, keep));
  } else {
    done.Resolve();
  }
  return done;
}

}  // namespace game
