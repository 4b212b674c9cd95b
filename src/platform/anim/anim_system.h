#pragma once
// Engine-internal: the per-engine list of animators, clip players and particle systems that the
// animate phase advances, and the collector that draws particles.
//
// Order within the animate phase: every animator, then every clip player, then every particle
// system, each group in the order its members were enabled. A member enabled during the pass
// starts with the next frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"

namespace platform {

class RenderQueue;

namespace detail {

class AnimTickable {
 public:
  virtual ~AnimTickable() = default;
  // `dt` scaled game seconds, `unscaledDt` unscaled; called for enabled members only.
  virtual void AnimTick(float dt, float unscaledDt) = 0;
  virtual void AnimDraw(RenderQueue& queue) { (void)queue; }
};

enum class AnimGroup { Animators = 0, ClipPlayers = 1, Particles = 2 };

class AnimSystem {
 public:
  AnimSystem();
  ~AnimSystem();
  AnimSystem(const AnimSystem&) = delete;
  AnimSystem& operator=(const AnimSystem&) = delete;

  static std::shared_ptr<AnimSystem> Get(Engine& engine);

  void Add(AnimGroup group, Component* c);
  void Remove(Component* c);
  void Tick();
  void Draw(RenderQueue& queue);

 private:
  struct Member {
    Ref<Component> component;
    AnimTickable* tickable;
  };
  std::vector<Member> groups_[3];
  std::uint64_t collector_ = 0;
};

}  // namespace detail
}  // namespace platform
