#pragma once
// Internal state of tweens and sequences. Game code uses the handles in tween.h; this header is
// for the handles, the manager and the shortcut builders.
//
// Time model: a tween's `elapsed` runs from 0 to duration x loops after its delay. A loop's position
// follows from it; at the exact end of a loop the tween shows that loop's end. Yoyo loops play odd
// loops backwards (the ease mirrored in time); incremental loops add the change once per loop done.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/promise.h"
#include "platform/data/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_path.h"

namespace platform {

class TweenManager;

enum class LoopType { Restart, Yoyo, Incremental };

enum class RotateMode {
  // Per axis: an end angle above 360 is reduced modulo 360 and a change of more than half a turn
  // from the start angle (read in [0, 360)) goes the other way round.
  Fast,
  // The full change from the start angle.
  FastBeyond360,
  // The end value is a change added to the start angle (as SetRelative does).
  WorldAxisAdd,
  LocalAxisAdd,
};

using TweenCallback = std::function<void()>;

// A tween's id: a text or a number (a number never equals a text).
class TweenId {
 public:
  TweenId() = default;
  TweenId(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}  // NOLINT
  TweenId(const char* text) : TweenId(std::string(text)) {}                 // NOLINT
  TweenId(std::int64_t number) : kind_(Kind::Number), number_(number) {}    // NOLINT
  TweenId(int number) : TweenId(static_cast<std::int64_t>(number)) {}       // NOLINT
  bool IsSet() const { return kind_ != Kind::None; }
  bool operator==(const TweenId&) const = default;

 private:
  enum class Kind { None, Text, Number };
  Kind kind_ = Kind::None;
  std::int64_t number_ = 0;
  std::string text_;
};

namespace detail {

// Update: a time step (every callback). Goto: a jump by a control call (no start or step-complete
// callbacks, no sequence callbacks). Silent: rewinding inside a sequence (no callbacks at all).
enum class GotoMode { Update, Goto, Silent };
enum class StepResult { Continue, Done, Failed, Killed };
// Normal: OnKill runs and the promise resolves. Silent: the target died or a value failed, no
// callbacks, the promise resolves. Teardown: the engine goes, nothing runs.
enum class KillKind { Normal, Silent, Teardown };

struct ApplyArgs {
  double position;  // within the loop, already mirrored for yoyo
  int loopIndex;
  int increment;  // incremental loops completed, own and the parents'
  GotoMode mode;
};

class TweenCore {
 public:
  TweenCore();
  virtual ~TweenCore();
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // ---- settings ----
  float duration = 0;  // a speed while speed-based, until the start
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Easing::kDefaultEase;
  float overshoot = Easing::kDefaultOvershoot;
  float period = Easing::kDefaultPeriod;
  std::shared_ptr<const AnimationCurve> curve;
  bool isRelative = false;
  bool speedBased = false;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  TweenId id;
  Ref<Object> target;
  bool hasTarget = false;
  TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

  // ---- state ----
  TweenManager* manager = nullptr;
  bool nested = false;  // owned and driven by a sequence
  bool active = true;
  bool isPlaying = true;
  bool locked = false;  // settings that shape the timeline no longer change
  bool startupDone = false;
  bool playedOnce = false;
  bool delayComplete = true;
  bool isComplete = false;
  double elapsedDelay = 0;
  double elapsed = 0;
  double position = 0;
  int completedLoops = 0;
  std::optional<Promise<void>> promise;
  // Creation order, and the manager's bookkeeping while the tween sleeps through its delay.
  std::uint64_t sequence = 0;
  bool parked = false;
  std::uint64_t parkSeq = 0;
  double parkClock = 0;

  // Wakes a tween that sleeps through its delay, so that its state is current (every control and
  // setting does this first).
  void Touch();

  double FullDuration() const;  // infinity when endless
  // Resolves on completion and also when the tween ends any other way.
  Promise<void> AsPromise();
  bool AnyCallbackSet() const { return onStart || onUpdate || onStepComplete || onComplete || onKill; }
  bool IsSequence() const { return isSequence_; }

  // One frame of a root tween.
  void UpdateRoot(double scaledDelta, double unscaledDelta);
  // Moves to `fullTime` into the tween (loops included).
  StepResult Goto(double fullTime, GotoMode mode, int parentIncrement);

  // Controls of root tweens (nested ones are driven by their sequence).
  void Play();
  void Pause();
  void Restart();
  void Rewind();
  void Complete();
  void Kill(bool complete);
  void Die(KillKind kind);

  // From(): swaps start and end, writing the start at once. False when the kind has no From.
  virtual bool MakeFrom(bool relative);

  // Calls a callback behind the exception boundary; returns whether the tween is still active.
  bool Fire(const TweenCallback& cb);
  // Sets the ease the way the library does: flash eases take a whole number of flashes.
  void SetEase(Ease e, std::optional<float> overshootOrAmplitude, std::optional<float> easePeriod);
  // True (with a warning) when a control or setting targets a nested or started tween.
  bool RejectNested(const char* what) const;
  bool RejectLocked(const char* what) const;

 protected:
  // Reads start values, fixes the change and (speed-based) the duration. False: the tween fails.
  virtual bool Startup() = 0;
  // Writes the value for a position. False: the tween fails (a sequence that lost every tween).
  virtual bool Apply(const ApplyArgs& args) = 0;
  virtual void OnDie(KillKind) {}
  float EaseAt(double position) const;
  bool isSequence_ = false;

 private:
  bool DoStartup();
  bool SafeApply(const ApplyArgs& args);
  void ResolvePromise();
  void ClearCallbacks();
  bool zeroDurationAtEnd_ = true;
};

// Registers a new root tween with the current engine's manager.
void Register(const std::shared_ptr<TweenCore>& core);

// ---- sequences ----

class SequenceCore : public TweenCore {
 public:
  SequenceCore();

  void Insert(double at, const std::shared_ptr<TweenCore>& tween);
  void InsertCallback(double at, TweenCallback cb);
  void Append(const std::shared_ptr<TweenCore>& tween) { Insert(duration, tween); }
  void Join(const std::shared_ptr<TweenCore>& tween) { Insert(lastInsert_, tween); }
  void Prepend(const std::shared_ptr<TweenCore>& tween);
  void AppendInterval(double interval);
  void PrependInterval(double interval);
  bool CanChange(const char* what) const;

 protected:
  bool Startup() override;
  bool Apply(const ApplyArgs& args) override;
  void OnDie(KillKind kind) override;

 private:
  struct Item {
    std::shared_ptr<TweenCore> tween;  // null for a callback
    TweenCallback callback;
    double start = 0;
    double end = 0;
    bool failed = false;
  };
  bool AcceptChild(const std::shared_ptr<TweenCore>& tween) const;
  // Plays the timeline from `from` to `to` within one loop. `fromEdge`: callbacks exactly at
  // `from` fire too (the start of a forward pass).
  bool Move(double from, double to, bool fromEdge, int increment, GotoMode mode);
  void RewindChildren(int increment);
  int LiveTweens() const;

  std::vector<Item> items_;
  double lastInsert_ = 0;
  bool begun_ = false;
  double lastTp_ = 0;
  int lastLoop_ = 0;
  bool edge_ = true;
};

// ---- value tweens ----

template <class T>
struct ValueOps;

// The number types a tween runs on.
template <class T>
concept TweenNumber = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int> ||
    std::same_as<T, std::int64_t>;

// Whole numbers round half to even at every step.
template <TweenNumber T>
struct ValueOps<T> {
  static T Add(T a, T b) { return a + b; }
  static T Sub(T a, T b) { return a - b; }
  static T At(T start, T change, double k) {
    double v = static_cast<double>(start) + static_cast<double>(change) * k;
    if constexpr (std::is_integral_v<T>) {
      return static_cast<T>(std::nearbyint(v));
    } else {
      return static_cast<T>(v);
    }
  }
  static float Magnitude(T v) { return static_cast<float>(v < 0 ? -v : v); }
};

template <>
struct ValueOps<Vector2> {
  static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
  static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
  static Vector2 At(Vector2 start, Vector2 change, double k) {
    return start + change * static_cast<float>(k);
  }
  static float Magnitude(Vector2 v) { return v.magnitude(); }
};
template <>
struct ValueOps<Vector3> {
  static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
  static Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
  static Vector3 At(Vector3 start, Vector3 change, double k) {
    return start + change * static_cast<float>(k);
  }
  static float Magnitude(Vector3 v) { return v.magnitude(); }
};
// Colours are not clamped on the way; a speed-based colour tween takes 1 / speed seconds.
template <>
struct ValueOps<Color> {
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color At(Color s, Color c, double k) {
    float f = static_cast<float>(k);
    return {s.r + c.r * f, s.g + c.g * f, s.b + c.b * f, s.a + c.a * f};
  }
  static float Magnitude(Color) { return 1.0f; }
};

template <class T>
concept Tweenable = requires(T a, T b, double k) {
  { ValueOps<T>::At(a, b, k) } -> std::same_as<T>;
};

// A tween whose value type is known, for From(value).
template <class T>
class TypedCore : public TweenCore {
 public:
  virtual void FromValue(const T& from, bool relative) = 0;
};

template <class T>
class ValueCore : public TypedCore<T> {
 public:
  using Ops = ValueOps<T>;
  std::function<T()> getter;
  std::function<void(T)> setter;
  T startValue{};
  T endValue{};
  T changeValue{};
  bool startSet = false;

  void FromValue(const T& fromRef, bool relative) override {
    if (this->RejectLocked("From")) return;
    T from = fromRef;  // may be endValue itself
    T current = getter();
    endValue = current;
    startValue = relative ? Ops::Add(current, from) : from;
    startSet = true;
    this->isRelative = false;
    setter(startValue);
  }
  bool MakeFrom(bool relative) override {
    FromValue(endValue, relative || this->isRelative);
    return true;
  }

 protected:
  virtual void ComputeChange() { changeValue = Ops::Sub(endValue, startValue); }
  bool Startup() override {
    if (!startSet) startValue = getter();
    if (this->isRelative) endValue = Ops::Add(startValue, endValue);
    ComputeChange();
    if (this->speedBased) {
      float speed = this->duration;
      this->duration = speed > 0 ? Ops::Magnitude(changeValue) / speed : 0.0f;
    }
    return true;
  }
  bool Apply(const ApplyArgs& a) override {
    setter(Ops::At(startValue, changeValue, a.increment + static_cast<double>(this->EaseAt(a.position))));
    return true;
  }
};

class RotationCore : public ValueCore<Vector3> {
 public:
  RotateMode mode = RotateMode::Fast;

 protected:
  void ComputeChange() override;
};

// Punch and shake: a run of offsets from the start value, each reached in its own time, eased
// out-quad segment by segment; the last offset is zero, so the value ends where it started.
class OffsetsCore : public TweenCore {
 public:
  std::function<Vector3()> getter;
  std::function<void(Vector3)> setter;
  std::vector<Vector3> offsets;
  std::vector<float> durations;
  Vector3 startValue;

 protected:
  bool Startup() override;
  bool Apply(const ApplyArgs& a) override;
};

class PathCore : public TweenCore {
 public:
  std::function<Vector3()> getter;
  std::function<void(Vector3)> setter;
  std::vector<Vector3> points;
  PathType type = PathType::Linear;
  int resolution = 10;
  TweenPath path;

 protected:
  bool Startup() override;
  bool Apply(const ApplyArgs& a) override;
};

// Text typed in: the end text replaces the start text character by character (UTF-8 code points);
// relative tweens type the end text after the start text.
class TextCore : public TypedCore<std::string> {
 public:
  std::function<std::string()> getter;
  std::function<void(std::string)> setter;
  std::string startValue;
  std::string endValue;
  bool startSet = false;

  void FromValue(const std::string& from, bool relative) override;
  bool MakeFrom(bool relative) override;

 protected:
  bool Startup() override;
  bool Apply(const ApplyArgs& a) override;

 private:
  std::vector<std::size_t> startCuts_;  // byte offset of each code point, and the end
  std::vector<std::size_t> endCuts_;
};

}  // namespace detail
}  // namespace platform
