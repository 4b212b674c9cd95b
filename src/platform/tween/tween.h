#pragma once
// Tweens, in the manner of the common tweening library for UI.
//
//   DOMove(tr, {0, 5, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tweening::To<float>([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.5f).SetEase(Ease::Linear);
//   Sequence s = Tweening::Sequence();
//   s.Append(DOScale(tr, 1.05f, 0.2f)).Append(DOScale(tr, 0.7f, 0.3f)).Join(DOMoveY(tr, 3, 0.3f));
//   Promise<void> done = DOLocalMoveY(tr, 40, 0.3f).AsPromise();  // in a task:
//   co_await done;
//
// Handles are cheap shared references; a tween runs whether or not a handle is kept. Defaults: no
// delay, one loop, ease OutQuad (sequences Linear), auto-kill on completion, scaled time.
//
// Settings that shape the timeline (loops, delay, relative, speed-based, From) are taken only
// before the tween first advances; later calls are ignored with a warning. Ease, callbacks, id,
// target and the time-scale choice can change at any time.
//
// The start value is read when the tween first advances, after its delay. Relative tweens add the
// end value to it; speed-based tweens take the duration argument as units per second. From() swaps
// start and end and writes the start at once. Loops: a count, or -1 for endless; Restart jumps back,
// Yoyo plays odd loops backwards, Incremental adds the change once per loop.
//
// Callbacks run in this order within a step: OnStart (once, the first time the tween advances),
// OnUpdate, OnStepComplete (each loop ended), OnComplete, then OnKill when the tween ends (also when
// killed; not when it dies with its target). An exception in a callback is logged with type
// exception and the tween goes on. A callback may kill any tween or destroy any object, its own
// target included.
//
// A tween with a target (SetTarget, set by every shortcut) dies silently, without callbacks, at its
// next update once the target is destroyed; so does a tween whose getter or setter throws (logged).
// Kill by target or id matches root tweens and sequences, not tweens nested in a sequence. A nested
// tween whose target dies is dropped from its sequence, which goes on (it dies too when it has no
// tweens and no callbacks left).
//
// AsPromise() resolves when the tween completes and also, never rejecting, when it ends any other
// way (killed, target destroyed), so that an awaiting task always goes on (in the next task phase);
// it never settles when the engine is torn down first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/promise.h"
#include "platform/data/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_core.h"
#include "platform/tween/tween_path.h"

namespace platform {

// Settings and controls shared by every kind of tween handle; setters return the handle itself.
template <class Self>
class BasicTween {
 public:
  BasicTween() = default;
  explicit BasicTween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  Self& SetEase(Ease ease) {
    return Set([&](auto& c) { c.SetEase(ease, std::nullopt, std::nullopt); });
  }
  // The back eases' overshoot, or the flash eases' number of flashes.
  Self& SetEase(Ease ease, float overshoot) {
    return Set([&](auto& c) { c.SetEase(ease, overshoot, std::nullopt); });
  }
  // The elastic eases' amplitude and period, or the flash eases' flashes and power.
  Self& SetEase(Ease ease, float amplitude, float period) {
    return Set([&](auto& c) { c.SetEase(ease, amplitude, period); });
  }
  Self& SetEase(const AnimationCurve& curve) {
    return Set([&](auto& c) { c.curve = std::make_shared<const AnimationCurve>(curve); });
  }
  Self& SetDelay(float seconds) {
    return SetLocked("SetDelay", [&](auto& c) {
      c.delay = seconds > 0 ? seconds : 0.0f;
      c.elapsedDelay = 0;
      c.delayComplete = c.delay <= 0;
    });
  }
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return SetLocked("SetLoops", [&](auto& c) {
      c.loops = loops < -1 ? -1 : (loops == 0 ? 1 : loops);
      c.loopType = type;
    });
  }
  Self& SetRelative(bool relative = true) {
    return SetLocked("SetRelative", [&](auto& c) { c.isRelative = relative; });
  }
  // The duration argument becomes a speed in units per second.
  Self& SetSpeedBased(bool speedBased = true) {
    return SetLocked("SetSpeedBased", [&](auto& c) { c.speedBased = speedBased; });
  }
  // true: the tween runs on unscaled time (it moves while the time scale is 0).
  Self& SetUpdate(bool ignoreTimeScale) {
    return Set([&](auto& c) { c.ignoreTimeScale = ignoreTimeScale; });
  }
  Self& SetId(TweenId id) {
    return Set([&](auto& c) { c.id = std::move(id); });
  }
  Self& SetTarget(Object* target) {
    return Set([&](auto& c) {
      c.target = Ref<Object>(target);
      c.hasTarget = target != nullptr;
    });
  }
  // false: the tween stays alive (paused) after completing, for Restart.
  Self& SetAutoKill(bool autoKill = true) {
    return Set([&](auto& c) { c.autoKill = autoKill; });
  }

  Self& OnStart(TweenCallback cb) {
    return Set([&](auto& c) { c.onStart = std::move(cb); });
  }
  Self& OnUpdate(TweenCallback cb) {
    return Set([&](auto& c) { c.onUpdate = std::move(cb); });
  }
  Self& OnStepComplete(TweenCallback cb) {
    return Set([&](auto& c) { c.onStepComplete = std::move(cb); });
  }
  Self& OnComplete(TweenCallback cb) {
    return Set([&](auto& c) { c.onComplete = std::move(cb); });
  }
  Self& OnKill(TweenCallback cb) {
    return Set([&](auto& c) { c.onKill = std::move(cb); });
  }

  void Play() const {
    if (core_) core_->Play();
  }
  void Pause() const {
    if (core_) core_->Pause();
  }
  void TogglePause() const {
    if (IsPlaying()) {
      Pause();
    } else {
      Play();
    }
  }
  // Back to the start, delay included, and playing.
  void Restart() const {
    if (core_) core_->Restart();
  }
  // Back to the start, paused.
  void Rewind() const {
    if (core_) core_->Rewind();
  }
  // Jumps to the end (OnComplete runs; OnStart and OnStepComplete do not). Endless tweens ignore it.
  void Complete() const {
    if (core_) core_->Complete();
  }
  void Kill(bool complete = false) const {
    if (core_) core_->Kill(complete);
  }

  bool IsActive() const { return core_ && core_->active; }
  bool IsPlaying() const { return IsActive() && core_->isPlaying; }
  bool IsComplete() const { return core_ && core_->isComplete; }
  int CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
  int Loops() const { return core_ ? core_->loops : 0; }
  float Delay() const { return core_ ? core_->delay : 0.0f; }
  // With loops: infinity when endless.
  float Duration(bool includeLoops = true) const {
    if (!core_) return 0;
    return includeLoops ? static_cast<float>(core_->FullDuration()) : core_->duration;
  }
  float Elapsed(bool includeLoops = true) const {
    if (!core_) return 0;
    return static_cast<float>(includeLoops ? core_->elapsed : core_->position);
  }
  Promise<void> AsPromise() const { return core_ ? core_->AsPromise() : Promise<void>::Resolved(); }

  explicit operator bool() const { return core_ != nullptr; }
  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

 protected:
  template <class F>
  Self& Set(F&& f) {
    if (core_ && core_->active) {
      core_->Touch();
      f(*core_);
    }
    return static_cast<Self&>(*this);
  }
  template <class F>
  Self& SetLocked(const char* what, F&& f) {
    if (core_ && core_->active && !core_->RejectLocked(what)) {
      core_->Touch();
      f(*core_);
    }
    return static_cast<Self&>(*this);
  }

  std::shared_ptr<detail::TweenCore> core_;
};

// Any tween or sequence.
class Tween : public BasicTween<Tween> {
 public:
  using BasicTween::BasicTween;
  // Plays from the end value to the current one (relative when SetRelative was called).
  Tween& From();
};

// A tween of one value of type T.
template <class T>
class Tweener : public BasicTween<Tweener<T>> {
 public:
  using BasicTween<Tweener<T>>::BasicTween;
  Tweener& From() {
    if (auto* c = this->core_.get(); c && c->active) c->MakeFrom(false);
    return *this;
  }
  // Plays from `from` (added to the current value when relative) to the current value.
  Tweener& From(const T& from, bool relative = false) {
    if (auto* c = dynamic_cast<detail::TypedCore<T>*>(this->core_.get()); c && c->active)
      c->FromValue(from, relative);
    return *this;
  }
  operator Tween() const { return Tween(this->core_); }  // NOLINT
};

// A timeline of tweens and callbacks. Positions are seconds from the sequence's start; a nested
// tween's delay moves it later. Nested tweens belong to the sequence: they advance, loop and die
// with it and ignore their own controls; endless loops inside a sequence become one loop. A sequence
// takes no more children once it has started. Callbacks at a position run when the timeline passes
// it (both ways in yoyo loops). Incremental loops of a sequence add each nested tween's change once
// per loop.
class Sequence : public BasicTween<Sequence> {
 public:
  using BasicTween::BasicTween;

  // At the current end.
  Sequence& Append(const Tween& tween);
  // At the start; everything else moves later by the tween's length.
  Sequence& Prepend(const Tween& tween);
  // At the start of the last tween added (or of the last interval appended).
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atPosition, const Tween& tween);
  Sequence& AppendInterval(float interval);
  Sequence& PrependInterval(float interval);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float atPosition, TweenCallback callback);

  operator Tween() const { return Tween(core_); }  // NOLINT

 private:
  detail::SequenceCore* Seq() const;
};

namespace Tweening {

// A tween of any value by getter and setter: float, double, int, int64, Vector2, Vector3, Color.
// Whole numbers round half to even. Game code adds its own shortcuts this way, with a target:
//   To<float>([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0.0f, 0.3f)
//       .SetTarget(img);
template <detail::Tweenable T>
Tweener<T> To(std::type_identity_t<std::function<T()>> getter,
              std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
  auto core = std::make_shared<detail::ValueCore<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->endValue = endValue;
  core->duration = duration > 0 ? duration : 0.0f;
  detail::Register(core);
  return Tweener<T>(core);
}

// The alpha of a colour, leaving its other channels to whatever else sets them (fades of images,
// texts and the like: pass the component's colour getter and setter, then SetTarget(component)).
Tweener<float> ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                       float duration);

// Text typed in over the duration (UTF-8 characters; no rich-text or scramble options).
Tweener<std::string> To(std::function<std::string()> getter, std::function<void(std::string)> setter,
                        std::string endValue, float duration);

// A path through the points (the current value is put in front unless it is the first point).
Tween ToPath(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
             std::vector<Vector3> points, float duration, PathType type = PathType::Linear,
             int resolution = 10);

// A punch towards `direction` and back, swinging `vibrato` times a second, each swing back reaching
// `elasticity` (0..1) of the swing out; ends where it started.
Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 direction,
            float duration, int vibrato = 10, float elasticity = 1);
// A random shake of `strength` (per axis with a vector) fading out; ends where it started. The
// randomness (0..180) is how far each swing may turn from the opposite of the last.
Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
            float strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
            Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
// Shakes draw from a local generator seeded from this chain, so a seeded run repeats exactly.
void SetRandomSeed(std::uint32_t seed);

platform::Sequence Sequence();

// Filtered controls over root tweens; each returns how many tweens it reached.
int Kill(const Object* target, bool complete = false);
int Kill(const TweenId& id, bool complete = false);
int KillAll(bool complete = false);
int Complete(const Object* target);
int Complete(const TweenId& id);
int Pause(const Object* target);
int Pause(const TweenId& id);
int Play(const Object* target);
int Play(const TweenId& id);
int Restart(const Object* target);
int Restart(const TweenId& id);
bool IsTweening(const Object* target, bool alsoCheckIfPlaying = false);
bool IsTweening(const TweenId& id, bool alsoCheckIfPlaying = false);
int TotalActiveTweens();
int TotalPlayingTweens();

}  // namespace Tweening

}  // namespace platform
