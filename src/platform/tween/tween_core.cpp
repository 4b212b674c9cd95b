/*
 * Advances tweens and sequences through time and runs their callbacks. UpdateRoot chooses the time
 * step, uses up the delay and calls Goto, which turns total time into a loop and a position, has
 * Apply write the value, then fires callbacks and reports a StepResult that decides whether the
 * tween dies. A sequence is itself a core whose Apply moves its children with the same Goto. User
 * code may kill the tween at almost any point, so `active` is tested again after getters, setters
 * and callbacks. The rest holds the start and apply steps of the rotation, offset, path and text
 * kinds.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/text/utf8.h"
#include "platform/tween/tween_manager.h"

namespace platform::detail {
namespace {

// Float frame times sum to a hair past or short of round durations: a loop that is this close to
// its end counts as ended.
constexpr double kTimeEpsilon = 1e-6;

// False means either that f returned false or that it threw; callers treat both as a failure.
// Exceptions from user code stop here and are logged, so they cannot break the update of other
// tweens.
template <class F>
bool Guarded(F&& f, const char* what) {
  try {
    return f();
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Exception(std::string("unknown exception in a tween ") + what);
  }
  return false;
}

}  // namespace

TweenCore::TweenCore() = default;
TweenCore::~TweenCore() = default;

// Infinity lets Goto clamp an endless tween's time without an upper limit.
double TweenCore::FullDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * loops;
}

// Made on first request and shared by later ones. A tween that has already ended or completed
// would not resolve it again, so it is resolved at once.
Promise<void> TweenCore::AsPromise() {
  if (!promise) {
    promise.emplace();
    if (!active || isComplete) promise->Resolve();
  }
  return *promise;
}

float TweenCore::EaseAt(double p) const {
  // Without a length there is no fraction to compute; Goto has noted which end applies.
  if (duration <= 0) return zeroDurationAtEnd_ ? 1.0f : 0.0f;
  if (curve) {
    // Stretches the curve's own time span over the tween: with a last key at 2, a tween halfway
    // through reads the curve at 1.
    float span = curve->length() > 0 ? curve->keys().back().time : 0.0f;
    return curve->Evaluate(static_cast<float>(p / duration) * span);
  }
  return Easing::Evaluate(ease, static_cast<float>(p), duration, overshoot, period);
}

// A named ease replaces a curve set earlier. Parameters not given keep their former values.
void TweenCore::SetEase(Ease e, std::optional<float> overshootOrAmplitude, std::optional<float> easePeriod) {
  ease = e;
  curve.reset();
  if (overshootOrAmplitude) overshoot = *overshootOrAmplitude;
  if (easePeriod) period = *easePeriod;
  // Comes after the assignment because a flash ease reads overshoot as a whole number of flashes:
  // 4.7 becomes 4.
  if (Easing::IsFlash(e)) overshoot = std::trunc(overshoot);
}

bool TweenCore::RejectNested(const char* what) const {
  if (!nested) return false;
  Log::Warning(std::string("tween: ") + what +
               " ignored: a tween inside a sequence is driven by its sequence");
  return true;
}

bool TweenCore::RejectLocked(const char* what) const {
  if (!locked) return false;
  Log::Warning(std::string("tween: ") + what + " ignored: the tween has started or is inside a sequence");
  return true;
}

// Returns whether the tween is still active, so callers can stop once a callback has killed it. An
// exception alone does not stop the tween.
bool TweenCore::Fire(const TweenCallback& cb) {
  if (cb) {
    TweenCallback call = cb;  // the callback may replace or clear itself
    Guarded(
        [&] {
          call();
          return true;
        },
        "callback");
  }
  return active;
}

bool TweenCore::DoStartup() {
  // Set before Startup runs, so a getter that rewinds or completes this tween cannot enter it a
  // second time.
  startupDone = true;
  return Guarded([&] { return Startup(); }, "getter");
}

bool TweenCore::SafeApply(const ApplyArgs& args) {
  return Guarded([&] { return Apply(args); }, "setter");
}

void TweenCore::ResolvePromise() {
  if (!promise || !promise->IsPending()) return;
  // Resolves through a copy, which stays valid if a handler changes or releases the tween.
  Promise<void> p = *promise;
  Guarded(
      [&] {
        p.Resolve();
        return true;
      },
      "promise handler");
}

// A callback may capture its own tween's handle; dropping the callbacks breaks that ownership
// cycle.
void TweenCore::ClearCallbacks() {
  onStart = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  onComplete = nullptr;
  onKill = nullptr;
}

void TweenCore::UpdateRoot(double scaledDelta, double unscaledDelta) {
  if (!active) return;
  // Tested before isPlaying, so a paused tween also ends when its target is gone.
  if (hasTarget && !target.Get()) {
    Die(KillKind::Silent);
    return;
  }
  if (!isPlaying) return;
  double d = ignoreTimeScale ? unscaledDelta : scaledDelta;
  // With a time scale of 0 the step ends here, before the tween is locked or its delay counts.
  if (d <= 0) return;
  // Settings are locked from the first step of the delay, not from its end.
  locked = true;
  if (!delayComplete) {
    elapsedDelay += d;
    if (elapsedDelay <= delay) return;
    // Carries the surplus into the tween: with a delay of 0.5, 0.4 of it spent and a step of 0.2,
    // the tween starts 0.1 in.
    d = elapsedDelay - delay;
    elapsedDelay = delay;
    delayComplete = true;
  }
  StepResult r = Goto(elapsed + d, GotoMode::Update, 0);
  // Killed needs nothing more here, because whoever killed the tween has already run Die.
  if (r == StepResult::Done) {
    Die(KillKind::Normal);
  } else if (r == StepResult::Failed) {
    Die(KillKind::Silent);
  }
}

// Moves to an absolute time counted over all loops, delay excluded. The mode decides what runs:
// Update fires all callbacks, Goto leaves out onStart and onStepComplete, and Silent fires none.
StepResult TweenCore::Goto(double full, GotoMode mode, int parentIncrement) {
  locked = true;
  if (!startupDone && !DoStartup()) return StepResult::Failed;
  if (!active) return StepResult::Killed;
  // playedOnce is not reset by a rewind, so onStart does not run again after Restart.
  if (!playedOnce && mode == GotoMode::Update) {
    playedOnce = true;
    if (!Fire(onStart)) return StepResult::Killed;
  }
  const int prevLoops = completedLoops;
  const bool wasComplete = isComplete;
  // Read after startup, because speed-based kinds replace their duration there.
  const double fullDuration = FullDuration();
  // Brings the infinity passed by Complete down to the real end.
  full = std::clamp(full, 0.0, fullDuration);
  elapsed = full;

  int loopsDone;
  int loopIndex;
  double pos;
  if (duration <= 0) {
    // Done at once; only a rewind inside a sequence puts it back to its start.
    zeroDurationAtEnd_ = mode != GotoMode::Silent;
    // With 3 loops all are done at once and the index is 2. An endless tween without length counts
    // one more loop per call.
    loopsDone = loops < 0 ? completedLoops + 1 : (zeroDurationAtEnd_ ? loops : 0);
    loopIndex = std::max(0, loopsDone - 1);
    pos = 0;
  } else if (loops >= 0 && full >= fullDuration - kTimeEpsilon) {
    loopsDone = loops;
    loopIndex = loops - 1;
    pos = duration;
  } else {
    // With duration 2, time 5 gives two loops done and position 1 in loop 2. Time 4 also gives two
    // done, but shows position 2 of loop 1.
    loopsDone = static_cast<int>(std::floor(full / duration));
    pos = full - static_cast<double>(loopsDone) * duration;
    if (loopsDone > 0 && pos < kTimeEpsilon) {
      pos = duration;  // the exact end of a loop shows that loop's end
      loopIndex = loopsDone - 1;
    } else {
      loopIndex = loopsDone;
    }
    // Rounding in the subtraction may leave the position slightly outside the loop.
    pos = std::clamp(pos, 0.0, static_cast<double>(duration));
  }
  completedLoops = loopsDone;
  position = pos;
  // Computed anew at each move, so going back to the start clears it.
  isComplete = loops >= 0 && loopsDone >= loops;
  if (isComplete && !nested) isPlaying = false;

  const bool incremental = loopType == LoopType::Incremental;
  const bool inverse = loopType == LoopType::Yoyo && loopIndex % 2 != 0;
  // The parent's loops count as full runs of this tween: at loop 1 of 3 incremental loops, with a
  // parent increment of 2, the value has been added 1 + 2 * 3 = 7 times. Without incremental loops
  // here it is 2.
  const int increment =
      (incremental ? loopIndex : 0) + parentIncrement * (incremental ? std::max(loops, 1) : 1);
  // onStart may have destroyed the target, and nested tweens do not pass the check in UpdateRoot.
  if (hasTarget && !target.Get()) return StepResult::Failed;
  if (!SafeApply(ApplyArgs{inverse ? duration - pos : pos, loopIndex, increment, mode}))
    return StepResult::Failed;
  if (!active) return StepResult::Killed;

  if (mode != GotoMode::Silent) {
    if (!Fire(onUpdate)) return StepResult::Killed;
    if (mode == GotoMode::Update) {
      // Runs once for each loop passed: going from 1 to 4 loops done in one step calls it three
      // times.
      for (int i = prevLoops; i < loopsDone; ++i) {
        if (!Fire(onStepComplete)) return StepResult::Killed;
      }
    }
    if (isComplete && !wasComplete && !Fire(onComplete)) return StepResult::Killed;
  }
  if (isComplete && !wasComplete) ResolvePromise();
  // Reads isComplete after the callbacks, so an onComplete that restarts a tween with a length
  // keeps it alive.
  return autoKill && isComplete && !nested ? StepResult::Done : StepResult::Continue;
}

void TweenCore::Play() {
  Touch();
  if (!active || RejectNested("Play")) return;
  // A completed tween stays still; it has to be rewound or restarted first.
  if (!isComplete) isPlaying = true;
}

void TweenCore::Pause() {
  Touch();
  if (!active || RejectNested("Pause")) return;
  isPlaying = false;
}

void TweenCore::Rewind() {
  Touch();
  if (!active || RejectNested("Rewind")) return;
  isPlaying = false;
  if (delay > 0) {
    elapsedDelay = 0;
    delayComplete = false;
  }
  // Nothing moves if the tween is at its start already, but one that has not started goes through
  // Goto and so reads its start value now.
  if (elapsed > 0 || completedLoops > 0 || !startupDone) {
    StepResult r = Goto(0, GotoMode::Goto, 0);
    if (r == StepResult::Failed) Die(KillKind::Silent);
  }
}

void TweenCore::Restart() {
  Touch();
  if (!active || RejectNested("Restart")) return;
  Rewind();
  // Rewind pauses the tween and may end it, through a callback or a failed setter, so playing
  // resumes last and only if it survived.
  if (active) isPlaying = true;
}

void TweenCore::Complete() {
  Touch();
  if (!active || RejectNested("Complete") || loops < 0 || isComplete) return;
  // Treats the delay as spent, since the jump goes straight to the end.
  delayComplete = true;
  elapsedDelay = delay;
  StepResult r = Goto(std::numeric_limits<double>::infinity(), GotoMode::Goto, 0);
  // A callback has already ended the tween; its state must not be touched further.
  if (!active) return;
  isPlaying = false;
  if (r == StepResult::Failed) {
    Die(KillKind::Silent);
  } else if (r == StepResult::Done) {
    Die(KillKind::Normal);
  }
}

void TweenCore::Kill(bool complete) {
  Touch();
  if (!active || RejectNested("Kill")) return;
  // With auto-kill on, Complete normally ends the tween itself. With it off, the tween is still
  // active afterwards and dies below. Endless tweens have no end to jump to and die where they
  // are.
  if (complete && loops >= 0) {
    Complete();
    if (!active) return;
  }
  Die(KillKind::Normal);
}

void TweenCore::Touch() {
  if (parked && manager) manager->Unpark(*this);
}

// Ends the tween once. Clearing `active` first makes a second Die, say from inside onKill, return
// at once. The children follow after onKill, then the promise, which stays pending on Teardown.
// Callbacks are cleared last because onKill is among them.
void TweenCore::Die(KillKind kind) {
  if (!active) return;
  active = false;
  isPlaying = false;
  if (manager) manager->MarkDirty();
  if (kind == KillKind::Normal) Fire(onKill);
  OnDie(kind);
  if (kind != KillKind::Teardown) ResolvePromise();
  ClearCallbacks();
  manager = nullptr;
}

// The answer for kinds without a start and end to swap; Tween::From turns it into a warning.
bool TweenCore::MakeFrom(bool) {
  return false;
}

// Without an engine the core is marked inactive, so setters and controls pass it over and
// AsPromise gives a resolved promise instead of one that waits forever.
void Register(const std::shared_ptr<TweenCore>& core) {
  if (!Engine::HasCurrent()) {
    Log::Error("tween made without an engine: it never runs");
    core->active = false;
    return;
  }
  TweenManager::Of(Engine::Current()).Add(core);
}

// ---------------- sequences ----------------

SequenceCore::SequenceCore() {
  // Sequence::Seq relies on this flag for its cast.
  isSequence_ = true;
  ease = Ease::Linear;
}

bool SequenceCore::CanChange(const char* what) const {
  if (!active) return false;
  if (locked || nested) {
    Log::Warning(std::string("sequence: ") + what + " ignored: the sequence has started or is nested");
    return false;
  }
  return true;
}

// A child has one parent, which alone drives it. The null test must come first, as the later ones
// read the tween. Two sequences cannot contain each other either: one that is already nested fails
// CanChange.
bool SequenceCore::AcceptChild(const std::shared_ptr<TweenCore>& t) const {
  const char* problem = nullptr;
  if (!t) {
    problem = "an empty handle";
  } else if (t.get() == this) {
    problem = "the sequence itself";
  } else if (!t->active) {
    problem = "a killed tween";
  } else if (t->nested) {
    problem = "a tween already inside a sequence";
  } else if (t->locked) {
    problem = "a tween that has started";
  }
  if (!problem) return true;
  Log::Warning(std::string("sequence: cannot add ") + problem);
  return false;
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& t) {
  if (!CanChange("Insert") || !AcceptChild(t)) return;
  // The delay becomes part of the position and is zeroed below so that it is not spent twice: at 1
  // with a delay of 0.5 the child starts at 1.5.
  at += t->delay;
  lastInsert_ = at;
  if (t->loops < 0) {
    Log::Warning("sequence: endless loops inside a sequence become one loop");
    t->loops = 1;
  }
  if (t->speedBased) {
    Log::Warning("sequence: a speed-based tween inside a sequence takes its speed as duration");
    t->speedBased = false;
  }
  t->delay = 0;
  t->elapsedDelay = 0;
  t->delayComplete = true;
  // A child must outlive its own end, since the sequence may loop or rewind and play it again.
  t->autoKill = false;
  t->nested = true;
  t->locked = true;
  // Needs the loop count fixed above, or the end would be infinite. Starting at 1.5 with duration
  // 2 and 3 loops, the child ends at 7.5.
  double end = at + t->FullDuration();
  items_.push_back(Item{t, nullptr, at, end, false});
  if (end > duration) duration = static_cast<float>(end);
  if (t->manager) t->manager->MarkDirty();  // it leaves the manager's list
}

void SequenceCore::Prepend(const std::shared_ptr<TweenCore>& t) {
  if (!CanChange("Prepend") || !AcceptChild(t)) return;
  int childLoops = t->loops < 0 ? 1 : t->loops;
  // Makes room before inserting, while the child's delay and loops are still readable. Delay 0.5,
  // duration 1 and 2 loops move the others by 2.5, and the child fills 0.5 to 2.5.
  PrependInterval(t->delay + static_cast<double>(t->duration) * childLoops);
  Insert(0, t);
  // Insert left the position after the delay here; a prepended tween counts as starting at 0.
  lastInsert_ = 0;
}

// Start and end are equal, as a callback has no length. lastInsert_ stays, so callbacks do not
// change where a joined tween goes.
void SequenceCore::InsertCallback(double at, TweenCallback cb) {
  if (!CanChange("InsertCallback") || !cb) return;
  items_.push_back(Item{nullptr, std::move(cb), at, at, false});
  if (at > duration) duration = static_cast<float>(at);
}

void SequenceCore::AppendInterval(double interval) {
  if (!CanChange("AppendInterval")) return;
  // Remembers the start of the gap, not its end.
  lastInsert_ = duration;
  duration += static_cast<float>(interval);
}

void SequenceCore::PrependInterval(double interval) {
  if (!CanChange("PrependInterval")) return;
  lastInsert_ = 0;
  duration += static_cast<float>(interval);
  for (Item& it : items_) {
    it.start += interval;
    it.end += interval;
  }
}

bool SequenceCore::Startup() {
  // Move depends on this order. The stable sort keeps items with equal starts in the order they
  // were added.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.start < b.start; });
  // An empty sequence with nothing to call is dropped, as the library does.
  return !items_.empty() || AnyCallbackSet();
}

int SequenceCore::LiveTweens() const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const Item& it) { return it.tween && !it.failed; }));
}

// Plays the stretch between two timeline positions, items in reverse order when going back. False
// means that nothing is left to play; a sequence killed on the way returns true, and the caller
// tests `active`.
bool SequenceCore::Move(double from, double to, bool fromEdge, int increment, GotoMode mode) {
  const bool fire = mode == GotoMode::Update;
  const bool forward = to >= from;
  const std::size_t n = items_.size();
  for (std::size_t k = 0; k < n; ++k) {
    Item& it = items_[forward ? k : n - 1 - k];
    if (!it.tween) {
      // The starting position is left out unless fromEdge is set, so a callback at 1 runs in the
      // move from 0 to 1 and not again from 1 to 1.5. Going back, it is likewise not repeated at
      // the turn.
      bool crossed = forward ? ((it.start > from || (fromEdge && it.start == from)) && it.start <= to)
                             : (it.start < from && it.start >= to);
      if (fire && crossed && !Fire(it.callback)) return true;
      continue;
    }
    if (it.failed) continue;
    double lo = forward ? from : to;
    double hi = forward ? to : from;
    if (it.start > hi || it.end < lo) continue;
    // The time may lie outside the child, and its Goto clamps it: for a child from 1 to 2, a move
    // to 2.3 asks for 1.3 and lands on its end.
    StepResult r = it.tween->Goto(to - it.start, mode, increment);
    if (!active) return true;
    if (r == StepResult::Failed) {
      // A nested tween whose target went is dropped; the sequence goes on unless nothing is left.
      it.failed = true;
      it.tween->Die(KillKind::Silent);
      bool anyCallbackItem =
          std::any_of(items_.begin(), items_.end(), [](const Item& i) { return !i.tween; });
      if (LiveTweens() == 0 && !anyCallbackItem && !AnyCallbackSet()) return false;
    }
  }
  return true;
}

void SequenceCore::RewindChildren(int increment) {
  // Goes backwards so that, where several children drive one value, the earliest writes its start
  // last.
  for (std::size_t k = items_.size(); k-- > 0;) {
    Item& it = items_[k];
    // A child that has not started is skipped, since Goto would make it read its start value too
    // early.
    if (!it.tween || it.failed || !it.tween->startupDone) continue;
    if (it.tween->Goto(0, GotoMode::Silent, increment) == StepResult::Failed) {
      it.failed = true;
      it.tween->Die(KillKind::Silent);
    }
    if (!active) return;
  }
}

bool SequenceCore::Apply(const ApplyArgs& a) {
  const double dur = duration;
  double tp = a.position;
  // Eases the timeline as a whole. The clamp is needed because eases such as the back ones leave
  // the range 0 to dur.
  if (dur > 0 && (ease != Ease::Linear || curve)) tp = std::clamp(EaseAt(tp) * dur, 0.0, dur);
  const bool incremental = loopType == LoopType::Incremental;
  const bool yoyo = loopType == LoopType::Yoyo;
  // Takes this sequence's own loop out of the increment, so that incrementOf can put in the number
  // of whichever loop is being played.
  const int baseIncrement = a.increment - (incremental ? a.loopIndex : 0);
  auto incrementOf = [&](int loop) { return baseIncrement + (incremental ? loop : 0); };

  // The edge flag lets callbacks at position 0 run on the first move.
  if (!begun_) {
    begun_ = true;
    lastTp_ = 0;
    lastLoop_ = 0;
    edge_ = true;
  }
  if (a.loopIndex < lastLoop_) {
    // Back to an earlier loop (a rewind): everything to its start, then forward.
    lastLoop_ = a.loopIndex;
    RewindChildren(incrementOf(lastLoop_));
    if (!active) return true;
    lastTp_ = 0;
    edge_ = true;
  }
  // Finishes each loop still open before entering the next. A jump from loop 0 to 10 plays loop 0,
  // skips to 8, steps to 9 and plays that; callbacks in the loops between do not run.
  while (lastLoop_ < a.loopIndex) {
    const bool inverse = yoyo && lastLoop_ % 2 != 0;
    const double loopEnd = inverse ? 0.0 : dur;
    if (!Move(lastTp_, loopEnd, edge_, incrementOf(lastLoop_), a.mode)) return false;
    if (!active) return true;
    edge_ = false;
    // Many loops in one step: skip whole pairs of loops (keeps the yoyo direction).
    if (a.loopIndex - lastLoop_ > 4) lastLoop_ += (a.loopIndex - lastLoop_ - 2) & ~1;
    ++lastLoop_;
    if (yoyo) {
      // Yoyo turns round where it stands, with the edge flag off, so a callback at the turn runs
      // once. Other loop types rewind the children and pass position 0 afresh.
      lastTp_ = loopEnd;
    } else {
      RewindChildren(incrementOf(lastLoop_));
      if (!active) return true;
      lastTp_ = 0;
      edge_ = true;
    }
  }
  // In an odd yoyo loop Goto has already mirrored the position, so this move runs backwards.
  if (!Move(lastTp_, tp, edge_, incrementOf(a.loopIndex), a.mode)) return false;
  lastTp_ = tp;
  // After a jump (a rewind, say) the callbacks right where it landed have not run yet.
  edge_ = a.mode != GotoMode::Update;
  return true;
}

void SequenceCore::OnDie(KillKind kind) {
  for (Item& it : items_) {
    // Children end in the same way as the sequence, so their own onKill runs on a normal kill and
    // not on a silent one.
    if (it.tween) it.tween->Die(kind);
    it.callback = nullptr;  // may hold the sequence's own handle
  }
}

// ---------------- value kinds ----------------

void RotationCore::ComputeChange() {
  if (isRelative || mode == RotateMode::FastBeyond360) {
    changeValue = endValue - startValue;
    return;
  }
  if (mode != RotateMode::Fast) {
    changeValue = endValue;  // the axis-add modes: the end value is the change
    return;
  }
  auto axis = [](float end, float start) {
    // Fast mode takes the shorter way round: an end of 370 counts as 10, and from 350 to 10 the
    // difference of -340 becomes +20.
    if (end > 360) end = std::fmod(end, 360.0f);
    float c = end - start;
    float a = std::fabs(c);
    if (a > 180) c = c > 0 ? -(360 - a) : 360 - a;
    return c;
  };
  changeValue = {axis(endValue.x, startValue.x), axis(endValue.y, startValue.y),
                 axis(endValue.z, startValue.z)};
}

bool OffsetsCore::Startup() {
  startValue = getter();
  // The library fixes these for punches and shakes.
  ease = Ease::OutQuad;
  // Done at startup, so this overrides settings made before the tween first advanced.
  curve.reset();
  isRelative = false;
  speedBased = false;
  return true;
}

bool OffsetsCore::Apply(const ApplyArgs& a) {
  if (offsets.empty()) {
    setter(startValue);
    return true;
  }
  std::size_t n = durations.size();
  std::size_t index = n - 1;
  double before = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // With durations 0.1, 0.2, 0.3 and 0.4, position 0.25 falls 0.15 into the second segment. The
    // last segment takes whatever rounding leaves over.
    if (a.position > before + durations[i] && i + 1 < n) {
      before += durations[i];
      continue;
    }
    index = i;
    break;
  }
  double segDuration = durations[index];
  double segElapsed = std::clamp(a.position - before, 0.0, segDuration);
  float e = segDuration > 0 ? Easing::Evaluate(ease, static_cast<float>(segElapsed),
                                               static_cast<float>(segDuration), overshoot, period)
                            : 1.0f;
  // The first swing leaves from the start value itself; later ones leave from the offset reached
  // before.
  Vector3 from = index == 0 ? Vector3() : offsets[index - 1];
  Vector3 to = offsets[index];
  setter(startValue + from + (to - from) * e);
  return true;
}

bool PathCore::Startup() {
  Vector3 current = getter();
  std::vector<Vector3> wps = points;
  if (isRelative) {
    for (Vector3& p : wps) p += current;
  }
  // Adding the current value when the path already begins there would create a first segment
  // without length.
  bool startsHere = !wps.empty() && Mathf::Approximately(wps[0].x, current.x) &&
                    Mathf::Approximately(wps[0].y, current.y) && Mathf::Approximately(wps[0].z, current.z);
  if (!startsHere) wps.insert(wps.begin(), current);
  path = TweenPath(std::move(wps), type, resolution);
  if (speedBased) {
    float speed = duration;
    // Possible only once the path is built: length 12 at speed 4 takes 3 seconds.
    duration = speed > 0 ? path.Length() / speed : 0.0f;
  }
  return true;
}

bool PathCore::Apply(const ApplyArgs& a) {
  Vector3 p = path.PointAtLength(EaseAt(a.position));
  const auto& wps = path.waypoints();
  // Shifts the path by its whole span per loop: from (0, 0, 0) to (2, 0, 0), increment 2 adds 4 to
  // x.
  if (a.increment != 0 && wps.size() >= 2) p += (wps.back() - wps.front()) * static_cast<float>(a.increment);
  setter(p);
  return true;
}

namespace {

// Byte offset of every UTF-8 code point, then the length. A stray byte counts as one character.
void CodePointCuts(const std::string& s, std::vector<std::size_t>& cuts) {
  // A one-byte character followed by a two-byte one gives 0, 1, 3. The closing length is there
  // even for empty text, so the character count is the size minus 1.
  cuts.clear();
  for (std::size_t i = 0; i < s.size(); i += text::ReadUtf8(s, i, text::Utf8Policy::Structural).length) {
    cuts.push_back(i);
  }
  cuts.push_back(s.size());
}

}  // namespace

void TextCore::FromValue(const std::string& fromRef, bool relative) {
  if (RejectLocked("From")) return;
  std::string from = fromRef;  // may be endValue itself
  std::string current = getter();
  // The text now shown becomes the goal. With "abc" shown and a relative "x", the tween runs from
  // "abcx" to "abc".
  endValue = current;
  startValue = relative ? current + from : from;
  startSet = true;
  // The relation is used up here; left set, Apply would append the end text to the start text.
  isRelative = false;
  setter(startValue);
}

bool TextCore::MakeFrom(bool relative) {
  FromValue(endValue, relative || isRelative);
  // True even when FromValue refused, since RejectLocked has already logged its own warning.
  return true;
}

bool TextCore::Startup() {
  if (!startSet) startValue = getter();
  CodePointCuts(startValue, startCuts_);
  CodePointCuts(endValue, endCuts_);
  if (speedBased) {
    float speed = duration;
    // Speed is in characters per second: 20 characters at 10 take 2 seconds.
    duration = speed > 0 ? static_cast<float>(endCuts_.size() - 1) / speed : 0.0f;
  }
  return true;
}

bool TextCore::Apply(const ApplyArgs& a) {
  const int endLen = static_cast<int>(endCuts_.size()) - 1;
  const int startLen = static_cast<int>(startCuts_.size()) - 1;
  const float e = EaseAt(a.position);
  // An ease may leave 0 to 1, and `typed` must stay a valid index into the cuts.
  const int typed = std::clamp(Mathf::RoundToInt(e * static_cast<float>(endLen)), 0, endLen);
  std::string out;
  if (isRelative) {
    out = startValue;
    out.append(endValue, 0, endCuts_[typed]);
    setter(std::move(out));
    return true;
  }
  out.assign(endValue, 0, endCuts_[typed]);
  // What is left of the start text follows the typed part; a longer start text shrinks in step.
  int keep;
  if (startLen > endLen) {
    float done =
        endLen > 0 ? static_cast<float>(typed) / static_cast<float>(endLen) : std::clamp(e, 0.0f, 1.0f);
    // With 10 characters giving way to 5 and 2 typed, 6 are kept, so 8 show. With 3 giving way to
    // 5 and 1 typed, the other branch keeps 2 and the length stays 3.
    keep = startLen - static_cast<int>(static_cast<float>(startLen) * done);
  } else {
    keep = startLen - typed;
  }
  // Once the end text is fully typed nothing of the start text may follow. An empty end text has
  // nothing to type, so there `keep` alone decides.
  if ((typed < endLen || endLen == 0) && typed < startLen && keep > 0) {
    int last = std::min(startLen, typed + keep);
    out.append(startValue, startCuts_[typed], startCuts_[last] - startCuts_[typed]);
  }
  setter(std::move(out));
  return true;
}

}  // namespace platform::detail
