#include "game/effects/effect_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "frame/audio/au_manager.h"
#include "frame/common_ext.h"
#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/game_log.h"
#include "frame/object_pool.h"
#include "frame/ui_coord.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/render/render.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/graphic.h"

using platform::GameObject;
using platform::Promise;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

namespace game {

EffectPlayer::State& EffectPlayer::state() {
  static State s;
  static platform::ResetOnUse reset;
  reset.Use([] { EffectPlayer::Reset(); });
  return s;
}

platform::Component* EffectPlayer::Host() {
  return state().host.Get();
}

std::string EffectPlayer::StashKey(const GameObject& go) {
  return std::string(kStashPrefix) + std::to_string(go.GetInstanceID());
}

std::string EffectPlayer::RollKey(const GameObject& go) {
  return std::string(kRollPrefix) + std::to_string(go.GetInstanceID());
}

void EffectPlayer::Reset() {
  State& s = state();
  for (auto& [key, handle] : s.routines) platform::StopTask(handle);
  s = State{};
}

void EffectPlayer::Init(platform::Component& pContext) {
  State& s = state();
  s.host = Ref<platform::Component>(&pContext);
  GameObject* root = GameObject::Create(std::string(kEffectRootName));
  root->transform().SetParent(frame::UICoord::CanvasTrans());
  root->transform().SetLocalScale(Vector3::one());
  root->transform().SetLocalPosition(Vector3{});
  s.effectRoot = Ref<Transform>(&root->transform());
  for (int i = 0; i < 3; ++i) {
    s.coinMaterials[i] = frame::GameGlobals::LoadRes<platform::Material>(kCoinMaterialPaths[i]);
  }
}

std::shared_ptr<platform::Material> EffectPlayer::CoinMaterial(int index) {
  if (index < 0 || index >= 3) return nullptr;
  return state().coinMaterials[index];
}

GameObject* EffectPlayer::InitGO(std::string_view prefPath, Transform* root) {
  State& s = state();
  auto it = s.templates.find(std::string(prefPath));
  if (it == s.templates.end()) {
    const GameObject* tmpl = frame::GameGlobals::LoadRes<GameObject>(prefPath);
    if (!tmpl) return nullptr;
    frame::ObjectPoolManager::Preload(*tmpl, 1, root ? root : s.effectRoot.Get());
    it = s.templates.emplace(std::string(prefPath), tmpl).first;
  }
  const GameObject* tmpl = it->second;
  if (!tmpl) return nullptr;
  if (root) return frame::ObjectPoolManager::Spawn(*tmpl, root);
  return frame::ObjectPoolManager::Spawn(*tmpl, Vector3{}, Vector3{});
}

void EffectPlayer::StashGo(std::string_view name, GameObject* go, bool autoRecycle) {
  State& s = state();
  const std::string key = std::string(kParkPrefix) + std::string(name);
  auto it = s.parked.find(key);
  if (autoRecycle && it != s.parked.end() && it->second) frame::ObjectPoolManager::Despawn(it->second.Get());
  s.parked[key] = Ref<GameObject>(go);
}

void EffectPlayer::UnstashGo(std::string_view name, bool autoRecycle) {
  State& s = state();
  auto it = s.parked.find(std::string(kParkPrefix) + std::string(name));
  if (it == s.parked.end()) return;
  if (autoRecycle && it->second) frame::ObjectPoolManager::Despawn(it->second.Get());
  s.parked.erase(it);
}

GameObject* EffectPlayer::Stashed(std::string_view name) {
  State& s = state();
  auto it = s.parked.find(std::string(kParkPrefix) + std::string(name));
  return it == s.parked.end() ? nullptr : it->second.Get();
}

void EffectPlayer::StashGoTrans(GameObject& go, bool toggle, bool forceRenew) {
  State& s = state();
  const std::string key = StashKey(go);
  if (forceRenew || !s.transCache.count(key)) {
    s.transCache[key] = go.transform().localPosition();
    s.transCache[key + std::string(kScaleSuffix)] = go.transform().localScale();
  }
  if (toggle) go.SetActive(true);
}

void EffectPlayer::UnstashGoTrans(GameObject& go, bool toggle, float animDur) {
  State& s = state();
  const std::string key = StashKey(go);
  auto pos = s.transCache.find(key);
  if (pos != s.transCache.end()) {
    const Vector3 savedPos = pos->second;
    const Vector3 savedScale = s.transCache[key + std::string(kScaleSuffix)];
    if (animDur > 0.000001f && !toggle && go.activeSelf()) {
      MoveScaleTo(go, savedPos, savedScale, animDur, false, 0, true);
    } else {
      go.transform().SetLocalPosition(savedPos);
      go.transform().SetLocalScale(savedScale);
    }
  }
  if (toggle) go.SetActive(false);
}

Vector3 EffectPlayer::GetStashPosition(const GameObject& go) {
  const State& s = state();
  auto it = s.transCache.find(StashKey(go));
  return it == s.transCache.end() ? Vector3{} : it->second;
}

Vector3 EffectPlayer::GetStashScale(const GameObject& go) {
  const State& s = state();
  auto it = s.transCache.find(StashKey(go) + std::string(kScaleSuffix));
  return it == s.transCache.end() ? Vector3{} : it->second;
}

// ---- number rolls ----

namespace {

struct RollEnd {
  std::string key;
  Promise<void> done;
  // Set when the roll has left the routine table, possibly inside the starting call.
  std::shared_ptr<bool> ended = std::make_shared<bool>(false);
};

template <class T>
void WriteRoll(platform::Text& txt, T value, std::string_view fmtType) {
  txt.SetText(frame::CommonExt::Fmt(value, fmtType));
}

platform::Task FloatRoll(Ref<platform::Text> txt, float to, float from, std::string fmtType, RollEnd end,
                         frame::VarStore& values,
                         std::unordered_map<std::string, platform::TaskHandle>& routines) {
  if (std::fabs(to - from) > 0.000001f) {
    float value = from;
    const float step = (to - from) / 10.0f;
    for (int i = 0; i < 10; ++i) {
      value += step;
      if (!txt) break;
      WriteRoll(*txt, value, fmtType);
      values.SetVar(end.key, value);
      co_await platform::NextFrame();
      co_await platform::NextFrame();
    }
  }
  if (txt) WriteRoll(*txt, to, fmtType);
  values.SetVar(end.key, to);
  routines.erase(end.key);
  *end.ended = true;
  co_await platform::NextFrame();
  end.done.Resolve();
}

// Steps carried after the first character of the format type; 5 when out of range or unreadable.
int StepsFromFormat(std::string& fmtType, int steps) {
  if (fmtType.size() < 2) return steps;
  const std::string rest = fmtType.substr(1);
  fmtType = fmtType.substr(0, 1);
  char* endp = nullptr;
  const long long n = std::strtoll(rest.c_str(), &endp, 10);
  if (endp == rest.c_str() || *endp != '\0' || n < 5 || n > 1000) return 5;
  return static_cast<int>(n);
}

platform::Task LongRoll(Ref<platform::Text> txt, std::int64_t to, std::int64_t from, std::string fmtType,
                        RollEnd end, frame::VarStore& values,
                        std::unordered_map<std::string, platform::TaskHandle>& routines) {
  const std::int64_t diff = to - from;
  int steps = diff > 15 ? 20 : 5;
  steps = StepsFromFormat(fmtType, steps);
  if (to != from) {
    const std::int64_t step = diff / steps;
    std::int64_t value = from;
    for (int i = 0; i < steps; ++i) {
      value += step;
      if (!txt) break;
      WriteRoll(*txt, value, fmtType);
      values.SetVar(end.key, value);
      co_await platform::NextFrame();
      co_await platform::NextFrame();
    }
  }
  if (txt) WriteRoll(*txt, to, fmtType);
  values.SetVar(end.key, to);
  routines.erase(end.key);
  *end.ended = true;
  co_await platform::NextFrame();
  end.done.Resolve();
}

// Starts a number roll on `txt`, replacing one that runs on it; the roll itself is `roll`.
template <class T, class Roll>
Promise<void> StartRoll(frame::VarStore& values,
                        std::unordered_map<std::string, platform::TaskHandle>& routines,
                        platform::Component* host, platform::Text& txt, T to, T from, std::string fmtType,
                        Roll roll) {
  const std::string key = EffectPlayer::RollKey(txt.gameObject());
  Promise<void> done;
  if (from < 0) {
    from = values.GetVar<T>(key, T{});
  } else {
    WriteRoll(txt, from, fmtType);
  }
  if (auto it = routines.find(key); it != routines.end()) {
    platform::StopTask(it->second);
    routines.erase(it);
  }
  if (!host) {
    platform::Log::Warning("EffectPlayer.NumberAnim: no host");
    return done;
  }
  RollEnd end{key, done};
  platform::TaskHandle h = platform::StartTask(
      *host, roll(Ref<platform::Text>(&txt), to, from, std::move(fmtType), end, values, routines));
  if (!*end.ended) routines[key] = h;
  return done;
}

}  // namespace

Promise<void> EffectPlayer::NumberAnim(platform::Text& txt, float to, float from, std::string fmtType) {
  State& s = state();
  return StartRoll(s.rollValues, s.routines, Host(), txt, to, from, std::move(fmtType), &FloatRoll);
}

Promise<void> EffectPlayer::NumberAnim(platform::Text& txt, std::int64_t to, std::int64_t from,
                                       std::string fmtType) {
  State& s = state();
  return StartRoll(s.rollValues, s.routines, Host(), txt, to, from, std::move(fmtType), &LongRoll);
}

// ---- move and scale ----

Promise<void> EffectPlayer::MoveScaleTo(GameObject& go, std::optional<Vector3> targetPos,
                                        std::optional<Vector3> targetScale, float ts, bool autoRecycle,
                                        float delay, bool isLocal) {
  Promise<void> done;
  struct Count {
    int started = 0;
    int ended = 0;
  };
  auto count = std::make_shared<Count>();
  Ref<GameObject> ref(&go);
  auto onEnd = [count, ref, autoRecycle, done] {
    if (++count->ended != count->started) return;
    if (autoRecycle && ref) frame::ObjectPoolManager::Despawn(ref.Get());
    done.Resolve();
  };
  const bool withDelay = delay > 0.000001f;
  if (targetPos) {
    auto tw = isLocal ? platform::DOLocalMove(go.transform(), *targetPos, ts)
                      : platform::DOMove(go.transform(), *targetPos, ts);
    tw.SetEase(platform::Ease::InOutCubic);
    if (withDelay) tw.SetDelay(delay);
    tw.AsPromise().Then(onEnd);
    ++count->started;
  }
  if (targetScale) {
    auto tw = platform::DOScale(go.transform(), *targetScale, ts);
    tw.SetEase(platform::Ease::InOutCubic);
    if (withDelay) tw.SetDelay(delay);
    tw.AsPromise().Then(onEnd);
    ++count->started;
  }
  if (count->started == 0) {
    platform::Log::Warning(std::string(kNoTargetWarning));
    return done;
  }
  go.SetActive(true);
  return done;
}

Promise<void> EffectPlayer::MoveScaleTo2(GameObject& go, Vector3 offset, std::optional<Vector3> targetScale,
                                         float ts, bool autoRecycle, float delay, bool isLocal) {
  return MoveScaleTo(go, go.transform().position() + offset, targetScale, ts, autoRecycle, delay, isLocal);
}

// ---- sounds ----

void EffectPlayer::SetSoundSink(std::function<void(std::string_view)> sink) {
  state().soundSink = std::move(sink);
}

void EffectPlayer::PlaySound(std::string_view name) {
  if (state().soundSink) {
    state().soundSink(name);
  } else {
    frame::AuManager::PlaySound(name, 1, nullptr);
  }
}

// ---- coin flights ----

namespace {

bool IsEmitter(const Transform& child) {
  return child.name().starts_with(EffectPlayer::kEmitterPrefix) &&
         child.gameObject().GetComponent<platform::ParticleSystem>() != nullptr;
}

// Homes the particles copied from one emitter on `target`, out-cubic, sizes toward 0.5.
platform::Task Homing(Ref<platform::ParticleSystem> ps, std::vector<platform::Particle> buffer, int n,
                      Vector3 target, float savedGravity, std::vector<float> timing, float total) {
  std::vector<Vector3> startPos(n);
  std::vector<float> startSize(n);
  for (int i = 0; i < n; ++i) {
    startPos[i] = buffer[i].position;
    startSize[i] = buffer[i].startSize;
  }
  float t = 0;
  while (ps) {
    if (t >= total) {
      ps->gravityModifier = savedGravity;
      co_return;
    }
    const float dt = platform::Time::deltaTime();
    t += dt;
    for (int i = 0; i < n; ++i) {
      platform::Particle& p = buffer[i];
      const float d = timing[2 * i];
      const float f = timing[2 * i + 1];
      if (d > t) {
        p.position = p.position + p.totalVelocity() * dt;
        continue;
      }
      if (p.velocity != Vector3{}) p.velocity = Vector3{};
      if (t >= d + f) {
        p.remainingLifetime = 0;
      } else {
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

platform::Task Flight(Promise<void> done, float emitDur, Ref<GameObject> burst, Vector3 targetPos,
                      std::string type, Ref<platform::Component> host) {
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
  if (!burst) {
    done.Resolve();
    co_return;
  }
  float latest = 0;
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
      const float a = -child->eulerAngles().z * 3.14159265358979f / 180.0f;
      homing = Vector3{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a), d.z};
    }
    if (host) {
      platform::StartTask(*host, Homing(Ref<platform::ParticleSystem>(ps), std::move(buffer), n, homing,
                                        savedGravity, std::move(timing), total));
    }
  }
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

Promise<void> EffectPlayer::PlayCoinEffectAt(platform::Vector2 canvasPos, Vector3 targetPos, std::string type,
                                             float emitDur, std::string_view prefName) {
  State& s = state();
  GameObject* burst = nullptr;
  if (!prefName.empty()) {
    burst = InitGO(prefName, nullptr);
  } else {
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

Promise<void> EffectPlayer::PlayCoinEffectW(Vector3 origPosW, Vector3 targetPos, std::string type,
                                            float emitDur, std::string_view prefName) {
  return PlayCoinEffectAt(frame::UICoord::World2Canvas(origPosW), targetPos, std::move(type), emitDur,
                          prefName);
}

Promise<void> EffectPlayer::PlayCoinEffectG(Vector3 origPosG, Vector3 targetPos, std::string type,
                                            float emitDur, std::string_view prefName) {
  return PlayCoinEffectAt(frame::UICoord::CanvasG2L(origPosG), targetPos, std::move(type), emitDur, prefName);
}

// ---- score text ----

Promise<void> EffectPlayer::ScoreAnim(Vector3 pos, std::string score, float dur, float delay) {
  GameObject* go = InitGO(kScoreTextPath, nullptr);
  platform::Text* text = go ? go->GetComponentInChildren<platform::Text>(true) : nullptr;
  if (!go || !text) {
    platform::Log::Warning(std::string(kMissingTemplateWarning) + std::string(kScoreTextPath));
    if (go) frame::ObjectPoolManager::Despawn(go);
    return Promise<void>::Resolved();
  }
  go->transform().SetPosition(pos);
  go->transform().SetLocalScale(Vector3{});
  text->SetText(std::move(score));
  const Vector3 end = frame::GameGlobals::GetVar<Vector3>(kScoreTargetKey, Vector3{0, 2, 0});
  Ref<GameObject> ref(go);
  return MoveScaleTo(*go, std::nullopt, Vector3::one(), 0.4f, false, 0, false).Then([ref, end, dur, delay] {
    if (!ref) return Promise<void>::Resolved();
    return MoveScaleTo(*ref, end, std::nullopt, dur, true, delay, false);
  });
}

// ---- animator playback ----

namespace {

platform::Task Playback(Ref<platform::Animator> anim, float offsetTs, int stateCnt, Promise<void> done) {
  co_await platform::EndOfFrame();
  if (!anim) {
    done.Resolve();
    co_return;
  }
  platform::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  const bool hasOffset = std::fabs(offsetTs) > 0.000001f;
  if (hasOffset && stateCnt < 1) stateCnt = 1;
  int count = 1;
  for (;;) {
    const int id = info.fullPathHash;
    float wait = info.length;
    if (hasOffset && count >= stateCnt) wait = std::max(0.0f, info.length + offsetTs);
    co_await platform::WaitForSeconds(wait);
    if (stateCnt >= 1 && count >= stateCnt) break;
    bool changed = false;
    for (int read = 0; read < 3 && !changed; ++read) {
      if (read > 0) co_await platform::NextFrame();
      if (!anim) break;
      info = anim->GetCurrentAnimatorStateInfo(0);
      changed = info.fullPathHash != id;
    }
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
  go->transform().SetLocalScale(scale.value_or(Vector3::one()));
  Promise<void> done;
  Ref<GameObject> ref(go);
  frame::DelayScheduler::Schedule(dur, [ref, done] {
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
  StashGo(name, go, true);
  return go;
}

// ---- shakes ----

namespace {

platform::Task ShakeRoutine(std::string name, Ref<Transform> root, float dur, std::string type) {
  const float start = platform::Time::time();
  for (;;) {
    if (!root) {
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
  if (!name.empty() && h.IsRunning()) state().routines[name] = h;
}

void EffectPlayer::StopShake(const std::string& name, Transform* rootTrans, bool isRunEnd) {
  State& s = state();
  if (name.empty()) return;
  auto it = s.routines.find(name);
  if (it == s.routines.end()) return;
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

platform::Task ResolveAfterStrikes(Promise<void> done, bool anyLater, float keep) {
  if (anyLater) co_await platform::NextFrame();
  frame::DelayScheduler::Schedule(keep, [done] { done.Resolve(); });
}

Promise<void> LightningNextFrame(platform::Component* host) {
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
