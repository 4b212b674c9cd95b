/*
 * Updates each engine's root tweens once a frame and lets those waiting out a delay sleep outside
 * the per-frame list. `tweens_` shares ownership of the tweens, `running_` lists the ones to
 * update in creation order, and two min-heaps, one per clock, order sleepers by wake time. Update
 * advances both clocks, wakes due sleepers, runs the list and parks tweens still in their delay.
 * During a pass, woken tweens queue in `rejoining_` and parked ones stay listed until Sweep, so
 * the loop's indices hold.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/tween/tween_core.h"

namespace platform {
namespace {

// The runner of each engine that made a tween. The engine's hook owns the runner, so an entry
// expires with its engine, and an engine made later at the same address gets a runner of its own.
std::unordered_map<const Engine*, std::weak_ptr<TweenManager>>& Runners() {
  static std::unordered_map<const Engine*, std::weak_ptr<TweenManager>> runners;
  return runners;
}

}  // namespace

// Never creates a runner: null means the engine has none yet, or the entry belongs to one that has
// expired.
TweenManager* TweenManager::Find(const Engine& engine) {
  auto& runners = Runners();
  auto it = runners.find(&engine);
  if (it == runners.end()) return nullptr;
  return it->second.lock().get();  // the engine's hook keeps it alive
}

TweenManager& TweenManager::Of(Engine& engine) {
  if (TweenManager* m = Find(engine)) return *m;
  auto& runners = Runners();
  std::erase_if(runners, [](const auto& e) { return e.second.expired(); });
  auto runner = std::make_shared<TweenManager>();
  runners[&engine] = runner;
  engine.AddLeadingHook(FramePhase::Tweens, [runner, e = &engine] {
    runner->Update(e->time().deltaTime, e->time().unscaledDeltaTime);
  });
  return *runner;
}

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  KillAll();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  tween->manager = this;
  // Numbers only grow, so appending keeps `running_` sorted by `sequence`, which the binary search
  // in Rejoin needs.
  tween->sequence = nextSequence_++;
  running_.push_back(tween.get());
  tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  // Zero, negative and NaN steps count as 0 here, so neither clock runs backwards.
  lastScaled_ = deltaTime > 0 ? deltaTime : 0.0;
  lastUnscaled_ = unscaledDeltaTime > 0 ? unscaledDeltaTime : 0.0;
  scaledClock_ += lastScaled_;
  unscaledClock_ += lastUnscaled_;
  // An Update called from a callback skips this: waking inserts into `running_` and would shift
  // entries under the outer loop.
  if (updating_ == 0) {
    WakeDue();
    ScanSleepers();
  }
  ++updating_;
  // Tweens made by callbacks during this pass join from the next frame on.
  std::size_t n = running_.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::TweenCore* t = running_[i];  // stays alive: only Sweep drops tweens
    if (!t->active || t->nested || t->parked) continue;
    t->UpdateRoot(deltaTime, unscaledDeltaTime);
    if (t->active && !t->nested && t->isPlaying && !t->delayComplete && t->delay > 0) Park(*t);
  }
  --updating_;
  if (updating_ == 0 && !rejoining_.empty()) {
    std::vector<detail::TweenCore*> back = std::move(rejoining_);
    rejoining_.clear();
    for (detail::TweenCore* t : back) Rejoin(t);
  }
  if (dirty_ && updating_ == 0) Sweep();
}

// `ignoreTimeScale` must not change while a tween is parked: `parkClock`, the chosen heap and the
// later reading have to come from the same clock.
double TweenManager::Clock(const detail::TweenCore& tween) const {
  return tween.ignoreTimeScale ? unscaledClock_ : scaledClock_;
}

void TweenManager::Park(detail::TweenCore& t) {
  t.parked = true;
  // A new number outdates heap entries left from earlier sleeps; WakeDue skips those when they
  // surface.
  ++t.parkSeq;
  t.parkClock = Clock(t);
  auto& heap = t.ignoreTimeScale ? unscaledSleepers_ : scaledSleepers_;
  // Woken a hair early: the tween's own update then decides the exact frame.
  heap.push_back({t.parkClock + (t.delay - t.elapsedDelay) - 1e-9, t.sequence, t.parkSeq, &t});
  std::push_heap(heap.begin(), heap.end(), std::greater<>());
  dirty_ = true;
}

void TweenManager::Unpark(detail::TweenCore& t) {
  if (!t.parked) return;
  t.parked = false;
  // Credits the time slept: parked at clock 10 with 0.1 elapsed and woken at 12.5, the tween has
  // 2.6 of its delay behind it. The heap entry stays behind as a stale one.
  t.elapsedDelay += Clock(t) - t.parkClock;
  if (updating_ > 0) {
    rejoining_.push_back(&t);
  } else {
    Rejoin(&t);
  }
}

// Back into the per-frame list at its place in start order.
void TweenManager::Rejoin(detail::TweenCore* t) {
  // A queued tween may have died or gone back to sleep before the pass ended.
  if (!t->active || t->parked) return;
  auto at = std::lower_bound(running_.begin(), running_.end(), t->sequence,
                             [](const detail::TweenCore* a, std::uint64_t s) { return a->sequence < s; });
  // One parked and woken within the same pass was never swept out, so inserting it again would
  // update it twice a frame.
  if (at != running_.end() && *at == t) return;
  running_.insert(at, t);
}

void TweenManager::WakeDue() {
  for (auto* heap : {&scaledSleepers_, &unscaledSleepers_}) {
    const double now = heap == &unscaledSleepers_ ? unscaledClock_ : scaledClock_;
    while (!heap->empty() && heap->front().wake <= now) {
      std::pop_heap(heap->begin(), heap->end(), std::greater<>());
      Sleeper s = heap->back();
      heap->pop_back();
      detail::TweenCore* t = s.tween;
      if (!t->parked || t->parkSeq != s.parkSeq || !t->active) continue;
      // Its own update this frame adds this frame's time.
      t->parked = false;
      // With a delay of 1, parked at clock 5 with 0.25 elapsed, the wake time is just under 5.75.
      // In 0.5 steps it wakes at 6.0 and gets 6.0 - 5 - 0.5, making 0.75.
      t->elapsedDelay += Clock(*t) - t->parkClock - (t->ignoreTimeScale ? lastUnscaled_ : lastScaled_);
      Rejoin(t);
    }
  }
}

// Sleepers get no update and so would not notice a destroyed target until their delay ran out. A
// slice of each heap is checked per frame instead: up to 16 entries, or a 64th of a large heap, so
// 6400 sleepers mean 100 checks.
void TweenManager::ScanSleepers() {
  std::size_t step = 16;
  for (auto* heap : {&scaledSleepers_, &unscaledSleepers_}) {
    if (heap->empty()) continue;
    const std::size_t count = std::min(heap->size(), std::max<std::size_t>(16, heap->size() / 64));
    step = std::max(step, count);
    std::vector<detail::TweenCore*> orphans;
    for (std::size_t k = 0; k < count; ++k) {
      const Sleeper& s = (*heap)[(scan_ + k) % heap->size()];
      detail::TweenCore* t = s.tween;
      if (t->parked && t->parkSeq == s.parkSeq && t->active && t->hasTarget && !t->target.Get())
        orphans.push_back(t);
    }
    for (detail::TweenCore* t : orphans) Unpark(*t);  // its update finds the target gone
  }
  scan_ += step;
}

void TweenManager::Sweep() {
  dirty_ = false;
  std::erase_if(running_, [](const detail::TweenCore* t) { return !t->active || t->nested || t->parked; });
  // The full list only when half of it is gone: sleeping tweens stay in it.
  if (dead_ * 2 > tweens_.size() + 32) {
    std::erase_if(tweens_,
                  [](const std::shared_ptr<detail::TweenCore>& t) { return !t->active || t->nested; });
    dead_ = 0;
    for (auto* heap : {&scaledSleepers_, &unscaledSleepers_}) {
      std::erase_if(*heap,
                    [](const Sleeper& s) { return !s.tween->active || !s.tween->parked || s.tween->nested; });
      // Erasing from the middle breaks the heap order that `pop_heap` and the front test in
      // WakeDue rely on.
      std::make_heap(heap->begin(), heap->end(), std::greater<>());
    }
  }
}

void TweenManager::KillAll() {
  // The local list keeps the tweens alive through Die, while the manager's own lists are already
  // empty.
  std::vector<std::shared_ptr<detail::TweenCore>> all = std::move(tweens_);
  tweens_.clear();
  running_.clear();
  rejoining_.clear();
  scaledSleepers_.clear();
  unscaledSleepers_.clear();
  for (auto& t : all) t->Die(detail::KillKind::Teardown);
}

int TweenManager::ForEach(const std::function<bool(const detail::TweenCore&)>& match,
                          const std::function<void(detail::TweenCore&)>& op) {
  int count = 0;
  std::size_t n = tweens_.size();
  // Tweens added by `op` lie beyond `n` and are not visited; the second bound covers a list that
  // shrinks meanwhile.
  for (std::size_t i = 0; i < n && i < tweens_.size(); ++i) {
    // The copy keeps the tween alive even if `op` makes the list drop it.
    std::shared_ptr<detail::TweenCore> t = tweens_[i];
    if (!t->active || t->nested || !match(*t)) continue;
    ++count;
    op(*t);
  }
  return count;
}

// Counts from `tweens_`, so sleepers are included; dead and nested tweens can linger there until a
// sweep and are filtered out.
std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active && !t->nested; }));
}

// A tween sleeping through its delay counts as playing, since parking leaves `isPlaying` set.
std::size_t TweenManager::PlayingCount() const {
  return static_cast<std::size_t>(std::count_if(
      tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active && !t->nested && t->isPlaying; }));
}

}  // namespace platform
