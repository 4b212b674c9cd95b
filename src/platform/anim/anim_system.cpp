/*
 * Advances registered components once per frame, group by group, and passes the render queue to
 * those in the particle group. Get makes one system per engine on first use and ties it to the
 * engine's animate phase and to the renderer. Remove only empties an entry, and Tick deletes
 * emptied entries after it has walked a group, so components can be added and removed from inside
 * a tick.
 */
#include "platform/anim/anim_system.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/render.h"

namespace platform::detail {

namespace {
// Weak entries find a system without keeping it alive; Get replaces one that has expired.
std::unordered_map<Engine*, std::weak_ptr<AnimSystem>>& Registry() {
  static std::unordered_map<Engine*, std::weak_ptr<AnimSystem>> map;
  return map;
}
}  // namespace

AnimSystem::AnimSystem() = default;

AnimSystem::~AnimSystem() {
  if (collector_) Renderer::RemoveCollector(collector_);
}

std::shared_ptr<AnimSystem> AnimSystem::Get(Engine& engine) {
  auto& reg = Registry();
  if (auto it = reg.find(&engine); it != reg.end()) {
    if (auto s = it->second.lock()) return s;
  }
  auto s = std::make_shared<AnimSystem>();
  reg[&engine] = s;
  // The engine's hook list owns the system, so it goes with the engine.
  engine.AddHook(FramePhase::Animate, [s] { s->Tick(); });
  // A shared pointer in this callback would keep the system alive from the renderer's side, and
  // the destructor that removes the collector would not run.
  std::weak_ptr<AnimSystem> weak = s;
  s->collector_ = Renderer::AddCollector([weak](RenderQueue& q) {
    if (auto sys = weak.lock()) sys->Draw(q);
  });
  return s;
}

void AnimSystem::Add(AnimGroup group, Component* c) {
  auto* t = dynamic_cast<AnimTickable*>(c);
  if (!t) return;
  auto& list = groups_[static_cast<int>(group)];
  for (const auto& m : list)
    if (m.component.Get() == c) return;
  list.push_back({Ref<Component>(c), t});
}

void AnimSystem::Remove(Component* c) {
  for (auto& list : groups_) {
    for (auto& m : list)
      if (m.component.Get() == c) m.component.Reset();
  }
}

void AnimSystem::Tick() {
  const TimeState& time = Engine::Current().time();
  for (auto& list : groups_) {
    // Members appended to this list during its pass lie beyond n and wait for the next Tick.
    // Indexing still works when push_back moves the storage, where iterators would not.
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = list[i].component.Get();
      if (!c || !c->isActiveAndEnabled()) continue;
      AnimTickable* t = list[i].tickable;
      try {
        t->AnimTick(time.deltaTime, time.unscaledDeltaTime);
      } catch (const std::exception& e) {
        Log::Exception(e);
      }
    }
    std::erase_if(list, [](const Member& m) { return !m.component; });
  }
}

void AnimSystem::Draw(RenderQueue& queue) {
  for (auto& m : groups_[static_cast<int>(AnimGroup::Particles)]) {
    Component* c = m.component.Get();
    if (c && c->isActiveAndEnabled()) m.tickable->AnimDraw(queue);
  }
}

}  // namespace platform::detail
