#include "platform/tween/tween_manager.h"

#include <algorithm>

#include "platform/tween/tween_core.h"

namespace platform {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  KillAll();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  tween->manager = this;
  tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  ++updating_;
  // Tweens made by callbacks during this pass join from the next frame on.
  std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::TweenCore* t = tweens_[i].get();  // stays alive: only Sweep drops tweens
    if (!t->active || t->nested) continue;
    t->UpdateRoot(deltaTime, unscaledDeltaTime);
  }
  --updating_;
  if (dirty_ && updating_ == 0) Sweep();
}

void TweenManager::Sweep() {
  dirty_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& t) { return !t->active || t->nested; });
}

void TweenManager::KillAll() {
  std::vector<std::shared_ptr<detail::TweenCore>> all = std::move(tweens_);
  tweens_.clear();
  for (auto& t : all) t->Die(detail::KillKind::Teardown);
}

int TweenManager::ForEach(const std::function<bool(const detail::TweenCore&)>& match,
                          const std::function<void(detail::TweenCore&)>& op) {
  int count = 0;
  std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n && i < tweens_.size(); ++i) {
    std::shared_ptr<detail::TweenCore> t = tweens_[i];
    if (!t->active || t->nested || !match(*t)) continue;
    ++count;
    op(*t);
  }
  return count;
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active && !t->nested; }));
}

std::size_t TweenManager::PlayingCount() const {
  return static_cast<std::size_t>(std::count_if(
      tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active && !t->nested && t->isPlaying; }));
}

}  // namespace platform
