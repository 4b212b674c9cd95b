/*
 * Builds tween cores for values, text, paths, punches, shakes and sequences and wraps them in
 * handles. A factory here fills a core, passes it to detail::Register so that the engine's manager
 * drives it, and returns a handle sharing it. Sequence building calls are forwarded to the
 * SequenceCore behind the handle. Controls by target or id hand the current engine's TweenManager
 * a predicate and an operation. Shakes share one piece of state, the seed chain, so the order in
 * which they are made decides their shape.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <random>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween_manager.h"

namespace platform {

// MakeFrom returns false for kinds that cannot swap start and end, and that alone draws the
// warning; an empty handle or an ended tween is passed over silently.
Tween& Tween::From() {
  if (core_ && core_->active && !core_->MakeFrom(false))
    Log::Warning("tween: From is not available for this tween");
  return *this;
}

// Null for an empty handle or a core that is not a sequence, which turns the building calls below
// into no-ops that still return the handle for chaining. The IsSequence test is what makes the
// static_cast valid.
detail::SequenceCore* Sequence::Seq() const {
  return core_ && core_->IsSequence() ? static_cast<detail::SequenceCore*>(core_.get()) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = Seq()) s->Append(tween.core());
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (auto* s = Seq()) s->Prepend(tween.core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = Seq()) s->Join(tween.core());
  return *this;
}

Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
  // A negative position counts as 0, the start of the sequence.
  if (auto* s = Seq()) s->Insert(atPosition > 0 ? atPosition : 0.0f, tween.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float interval) {
  if (auto* s = Seq()) s->AppendInterval(interval);
  return *this;
}

Sequence& Sequence::PrependInterval(float interval) {
  if (auto* s = Seq()) s->PrependInterval(interval);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  // The current length is the position: with a length of 2 the callback sits at 2 and the length
  // stays 2.
  if (auto* s = Seq()) s->InsertCallback(s->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, TweenCallback callback) {
  if (auto* s = Seq()) s->InsertCallback(atPosition > 0 ? atPosition : 0.0f, std::move(callback));
  return *this;
}

namespace Tweening {
namespace {

// Seed of the next shake; making a shake replaces it.
std::uint32_t gShakeSeed = 5489u;

// Takes the generator's first number as the seed of the following shake, then hands the generator
// on with that number used up. One seed therefore fixes a whole run of shakes.
std::mt19937 NextShakeRandom() {
  std::mt19937 rng(gShakeSeed);
  gShakeSeed = static_cast<std::uint32_t>(rng());
  return rng;
}

// The swing times of a punch or shake: growing ones (fading out) or equal ones, summing to `duration`.
std::vector<float> SwingDurations(float duration, int count, bool growing) {
  std::vector<float> d(static_cast<std::size_t>(count));
  float sum = 0;
  for (int i = 0; i < count; ++i) {
    float share = static_cast<float>(i + 1) / static_cast<float>(count);
    d[i] = growing ? duration * share : duration / static_cast<float>(count);
    sum += d[i];
  }
  // Rescales the times to sum to the duration: 1 second in 4 growing swings gives 0.25, 0.5, 0.75
  // and 1, together 2.5, and the factor 0.4 turns them into 0.1, 0.2, 0.3 and 0.4. A zero duration
  // makes the sum 0, which must not be divided by.
  float scale = sum > 0 ? duration / sum : 0.0f;
  for (float& x : d) x *= scale;
  return d;
}

// Truncates, so 0.25 seconds at 10 a second gives 2 swings. The minimum of 2 leaves room for one
// swing out and the return, and keeps the callers' decay from dividing by zero.
int SwingCount(float duration, int vibrato) {
  int n = static_cast<int>(static_cast<float>(vibrato) * duration);
  return n < 2 ? 2 : n;
}

Vector3 ClampMagnitude(Vector3 v, float max) {
  if (v.sqrMagnitude() > max * max) return v.normalized() * max;
  return v;
}

// The result lies in the XY plane; ShakeImpl gives it depth with TurnAboutUp.
Vector3 FromAngle(float degrees, float magnitude) {
  float r = degrees * Mathf::Deg2Rad;
  return {magnitude * std::cos(r), magnitude * std::sin(r), 0};
}

// Turns v about the up axis by `degrees` (the engine's left-handed sense).
Vector3 TurnAboutUp(Vector3 v, float degrees) {
  // At 90 degrees (0, 0, 1) becomes (1, 0, 0), and (1, 0, 0) becomes (0, 0, -1).
  float r = degrees * Mathf::Deg2Rad;
  float c = std::cos(r);
  float s = std::sin(r);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// Offsets and durations must have the same length, since OffsetsCore::Apply finds a segment by its
// duration and uses the same index for the offset. Callers clamp the duration to 0 or more first.
Tween MakeOffsets(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                  std::vector<Vector3> offsets, std::vector<float> durations, float duration) {
  auto core = std::make_shared<detail::OffsetsCore>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->offsets = std::move(offsets);
  core->durations = std::move(durations);
  core->duration = duration;
  detail::Register(core);
  return Tween(core);
}

// Works out the whole shake in advance, so the random draws happen here and not while the tween
// runs. The number and order of draws must stay as they are for a seeded run to repeat.
Tween ShakeImpl(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                Vector3 strength, int vibrato, float randomness, bool fadeOut, bool vectorBased) {
  duration = duration > 0 ? duration : 0.0f;
  // The scalar overload puts its strength in all three components, so x stands for it.
  float magnitude = vectorBased ? strength.magnitude() : strength.x;
  int count = SwingCount(duration, vibrato);
  // With strength 10 and 5 swings the decay is 2: the swings reach 10, 8, 6 and 4, and the last
  // offset stays zero to bring the value home.
  float decay = magnitude / static_cast<float>(count);
  std::vector<float> durations = SwingDurations(duration, count, fadeOut);
  std::mt19937 rng = NextShakeRandom();
  // The distribution requires lo <= hi, so randomness must not be negative.
  auto range = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  float angle = range(0.0f, 360.0f);
  std::vector<Vector3> offsets(static_cast<std::size_t>(count));
  for (int i = 0; i < count - 1; ++i) {
    // Turns to the opposite side, give or take the randomness; at 0 the shake swings back and
    // forth along one line.
    if (i > 0) angle = angle - 180 + range(-randomness, randomness);
    float turn = range(-randomness, randomness);
    if (vectorBased) {
      Vector3 to = TurnAboutUp(FromAngle(angle, magnitude), turn);
      // Each axis is cut using the vector as already reduced by the lines before. With strength
      // (3, 0, 0) y and z become 0, and the rescaling below leaves a swing of length 3 along x.
      to.x = ClampMagnitude(to, strength.x).x;
      to.y = ClampMagnitude(to, strength.y).y;
      to.z = ClampMagnitude(to, strength.z).z;
      offsets[i] = to.normalized() * magnitude;  // the first swing takes the full strength
      if (fadeOut) magnitude -= decay;
      // Shrinks the axis limits together with the magnitude, which keeps their proportions.
      strength = ClampMagnitude(strength, magnitude);
    } else {
      offsets[i] = TurnAboutUp(FromAngle(angle, magnitude), turn);
      if (fadeOut) magnitude -= decay;
    }
  }
  return MakeOffsets(std::move(getter), std::move(setter), std::move(offsets), std::move(durations),
                     duration);
}

template <class M>
int Filtered(M match, const std::function<void(detail::TweenCore&)>& op) {
  // No current engine, or an engine for which Find gives no manager, counts as nothing matched.
  TweenManager* runner = Engine::HasCurrent() ? TweenManager::Find(Engine::Current()) : nullptr;
  return runner ? runner->ForEach(match, op) : 0;
}

// A null target matches nothing, so Kill(nullptr) does not reach the tweens without a target.
auto ByTarget(const Object* target) {
  return [target](const detail::TweenCore& t) { return target && t.hasTarget && t.target.Get() == target; };
}

// Keeps its own copy of the id. An unset id matches nothing, although many tweens may have none.
auto ById(const TweenId& id) {
  return [id](const detail::TweenCore& t) { return id.IsSet() && t.id == id; };
}

}  // namespace

Tweener<float> ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                       float duration) {
  return To<float>([getter] { return getter().a; },
                   [getter, setter = std::move(setter)](float a) {
                     // Reads the colour afresh at each write, so changes made to red, green and
                     // blue during the fade survive.
                     Color c = getter();
                     c.a = a;
                     setter(c);
                   },
                   endAlpha, duration);
}

Tweener<std::string> To(std::function<std::string()> getter, std::function<void(std::string)> setter,
                        std::string endValue, float duration) {
  auto core = std::make_shared<detail::TextCore>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->endValue = std::move(endValue);
  core->duration = duration > 0 ? duration : 0.0f;
  detail::Register(core);
  return Tweener<std::string>(core);
}

Tween ToPath(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
             std::vector<Vector3> points, float duration, PathType type, int resolution) {
  auto core = std::make_shared<detail::PathCore>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->points = std::move(points);
  core->type = type;
  // The path needs a positive resolution; anything else falls back to 10.
  core->resolution = resolution > 0 ? resolution : 10;
  core->duration = duration > 0 ? duration : 0.0f;
  detail::Register(core);
  return Tween(core);
}

Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 direction,
            float duration, int vibrato, float elasticity) {
  duration = duration > 0 ? duration : 0.0f;
  elasticity = Mathf::Clamp01(elasticity);
  float strength = direction.magnitude();
  int count = SwingCount(duration, vibrato);
  float decay = strength / static_cast<float>(count);
  std::vector<Vector3> offsets(static_cast<std::size_t>(count));
  // For a direction of length 10, 5 swings and elasticity 0.5 the offsets are 10 out, 4 back, 6
  // out, 2 back, then the zero left in the last place. The strength falls by 2 after each swing.
  for (int i = 0; i < count - 1; ++i) {
    if (i == 0) {
      offsets[i] = direction;
    } else if (i % 2 != 0) {
      offsets[i] = -ClampMagnitude(direction, strength * elasticity);
    } else {
      offsets[i] = ClampMagnitude(direction, strength);
    }
    strength -= decay;
  }
  return MakeOffsets(std::move(getter), std::move(setter), std::move(offsets),
                     SwingDurations(duration, count, true), duration);
}

Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
            float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeImpl(std::move(getter), std::move(setter), duration, {strength, strength, strength}, vibrato,
                   randomness, fadeOut, false);
}

Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
            Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeImpl(std::move(getter), std::move(setter), duration, strength, vibrato, randomness, fadeOut,
                   true);
}

// Affects shakes made from now on; those already made hold their offsets.
void SetRandomSeed(std::uint32_t seed) {
  gShakeSeed = seed;
}

// Registered while still empty, so children must be added before its first update: an empty
// sequence without callbacks is dropped when it starts.
platform::Sequence Sequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  detail::Register(core);
  return platform::Sequence(core);
}

int Kill(const Object* target, bool complete) {
  return Filtered(ByTarget(target), [complete](detail::TweenCore& t) { t.Kill(complete); });
}
int Kill(const TweenId& id, bool complete) {
  return Filtered(ById(id), [complete](detail::TweenCore& t) { t.Kill(complete); });
}
int KillAll(bool complete) {
  return Filtered([](const detail::TweenCore&) { return true; },
                  [complete](detail::TweenCore& t) { t.Kill(complete); });
}
// The operation returns nothing, so a Complete that the core ignores, as for an endless tween, is
// not reported back.
int Complete(const Object* target) {
  return Filtered(ByTarget(target), [](detail::TweenCore& t) { t.Complete(); });
}
int Complete(const TweenId& id) {
  return Filtered(ById(id), [](detail::TweenCore& t) { t.Complete(); });
}
int Pause(const Object* target) {
  return Filtered(ByTarget(target), [](detail::TweenCore& t) { t.Pause(); });
}
int Pause(const TweenId& id) {
  return Filtered(ById(id), [](detail::TweenCore& t) { t.Pause(); });
}
// Leaves completed tweens as they are; Restart is the way to run those again.
int Play(const Object* target) {
  return Filtered(ByTarget(target), [](detail::TweenCore& t) { t.Play(); });
}
int Play(const TweenId& id) {
  return Filtered(ById(id), [](detail::TweenCore& t) { t.Play(); });
}
int Restart(const Object* target) {
  return Filtered(ByTarget(target), [](detail::TweenCore& t) { t.Restart(); });
}
int Restart(const TweenId& id) {
  return Filtered(ById(id), [](detail::TweenCore& t) { t.Restart(); });
}

// The empty operation turns the filter into a count. Paused tweens count too unless
// alsoCheckIfPlaying is set.
bool IsTweening(const Object* target, bool alsoCheckIfPlaying) {
  auto byTarget = ByTarget(target);
  return Filtered(
             [&](const detail::TweenCore& t) { return byTarget(t) && (!alsoCheckIfPlaying || t.isPlaying); },
             [](detail::TweenCore&) {}) > 0;
}
bool IsTweening(const TweenId& id, bool alsoCheckIfPlaying) {
  return Filtered(
             [&](const detail::TweenCore& t) { return ById(id)(t) && (!alsoCheckIfPlaying || t.isPlaying); },
             [](detail::TweenCore&) {}) > 0;
}

int TotalActiveTweens() {
  TweenManager* runner = Engine::HasCurrent() ? TweenManager::Find(Engine::Current()) : nullptr;
  return runner ? static_cast<int>(runner->ActiveCount()) : 0;
}
int TotalPlayingTweens() {
  TweenManager* runner = Engine::HasCurrent() ? TweenManager::Find(Engine::Current()) : nullptr;
  return runner ? static_cast<int>(runner->PlayingCount()) : 0;
}

}  // namespace Tweening
}  // namespace platform
