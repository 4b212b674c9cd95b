#pragma once
// The tween runner of an engine. The first tween made with an engine gives it one: a leading hook
// of the engine's tween phase (phase 6) owns it and advances it, before the phase's other hooks;
// it ends its tweens, without callbacks, when the engine's hooks go at teardown.
//
// Root tweens (tweens and sequences not nested in a sequence) advance in the order they were made,
// so of two tweens of one target and property the one started last writes last. A tween made during
// the frame's update phase advances in the same frame; one made by a tween callback first advances
// in the next frame. Tweens on the scaled clock stand still at time scale 0; ignore-time-scale tweens
// take the unscaled delta. A killed tween leaves the list at the end of the next update.
//
// A root tween still in its delay sleeps: it leaves the per-frame list and waits in a queue ordered
// by the time its delay ends on its own clock (scaled, or unscaled for ignore-time-scale tweens),
// so it costs nothing until then. Any control or setting wakes it first. A sleeping tween whose
// target was destroyed is found by a scan of a few sleepers a frame and dies within about a second
// (an awake one dies at its next update).
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

namespace detail {
class TweenCore;
}

class Engine;

class TweenManager {
 public:
  // The engine's runner, made and hooked into its frame on first use.
  static TweenManager& Of(Engine& engine);
  // The engine's runner, or null while the engine has made no tween.
  static TweenManager* Find(const Engine& engine);

  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Update(float deltaTime, float unscaledDeltaTime);
  // Ends every tween without callbacks or promise resolutions (the engine's teardown).
  void KillAll();

  void Add(std::shared_ptr<detail::TweenCore> tween);
  // A tween died or joined a sequence: it leaves the lists.
  void MarkDirty() {
    dirty_ = true;
    ++dead_;
  }
  // Puts a sleeping tween back into the per-frame list, its delay brought up to date.
  void Unpark(detail::TweenCore& tween);
  // Calls `op` for every live root tween that `match` accepts, in start order; returns how many.
  int ForEach(const std::function<bool(const detail::TweenCore&)>& match,
              const std::function<void(detail::TweenCore&)>& op);
  std::size_t ActiveCount() const;
  std::size_t PlayingCount() const;

 private:
  struct Sleeper {
    double wake;
    std::uint64_t sequence;
    std::uint64_t parkSeq;
    detail::TweenCore* tween;  // kept alive by tweens_ while it sleeps
    bool operator>(const Sleeper& o) const { return wake != o.wake ? wake > o.wake : sequence > o.sequence; }
  };
  void Sweep();
  void Park(detail::TweenCore& tween);
  void WakeDue();
  void ScanSleepers();
  void Rejoin(detail::TweenCore* tween);
  double Clock(const detail::TweenCore& tween) const;

  // Every root tween in start order (swept now and then), and the ones that run each frame.
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  std::vector<detail::TweenCore*> running_;
  std::vector<Sleeper> scaledSleepers_, unscaledSleepers_;  // min-heaps by wake time
  std::vector<detail::TweenCore*> rejoining_;               // woken while the list is being walked
  double scaledClock_ = 0, unscaledClock_ = 0;
  double lastScaled_ = 0, lastUnscaled_ = 0;  // what this frame added to each clock
  std::uint64_t nextSequence_ = 1;
  std::size_t dead_ = 0;
  std::size_t scan_ = 0;
  int updating_ = 0;
  bool dirty_ = false;
};

}  // namespace platform
