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
  void MarkDirty() { dirty_ = true; }
  // Calls `op` for every live root tween that `match` accepts, in start order; returns how many.
  int ForEach(const std::function<bool(const detail::TweenCore&)>& match,
              const std::function<void(detail::TweenCore&)>& op);
  std::size_t ActiveCount() const;
  std::size_t PlayingCount() const;

 private:
  void Sweep();

  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  int updating_ = 0;
  bool dirty_ = false;
};

}  // namespace platform
