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
