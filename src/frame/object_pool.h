#pragma once
// Pools of reusable scene objects, one per template object (a loaded template or a live object).
// Main thread only.
//
// - An instance is idle (inactive, queued) or in use. Spawn takes the oldest idle one, or copies the
//   template; Despawn hands it back. An instance keeps its pool for life.
// - A pool, once made, never changes, not even its parent; its instance list is never pruned.
// - Copies are named "<template name>#<serial>", serials from 1 per pool.
// - A pool with a parent places new copies under it, so the spawn position is local there; an idle
//   instance taken again gets the position in world space.
// - An idle instance destroyed while idle (also one whose destruction is pending) is dropped when
//   its turn comes and a new copy takes its place.
// - Handing back an instance that is already idle is ignored with one warning; handing back an
//   object no pool made destroys it with one information line.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/scene.h"

namespace frame {

class ObjectPool : public std::enable_shared_from_this<ObjectPool> {
 public:
  ObjectPool(const platform::GameObject& tmpl, int capacity, platform::Transform* parent);

  // Null (with an error line) when the template is gone.
  platform::GameObject* Spawn(platform::Vector3 pos, platform::Vector3 rot);
  // False when the instance was already idle.
  bool Despawn(platform::GameObject& obj);

  int StackCount() const { return static_cast<int>(idle_.size()); }
  int NextSerial() const { return nextSerial_; }
  const std::vector<platform::Ref<platform::GameObject>>& AllInstances() const { return all_; }
  platform::Transform* Parent() const { return parent_.Get(); }
  void DestroyAll();

 private:
  platform::GameObject* MakeNew(platform::Vector3 pos, platform::Vector3 rot);

  std::int32_t nextSerial_ = 1;
  std::deque<platform::Ref<platform::GameObject>> idle_;
  std::unordered_set<int> idleIds_;
  std::vector<platform::Ref<platform::GameObject>> all_;
  platform::Ref<const platform::GameObject> template_;
  std::string templateName_;
  platform::Ref<platform::Transform> parent_;
};

class ObjectPoolManager {
 public:
  // Makes the template's pool if it has none (under `newParent`, or the default parent), then makes
  // sure at least `qty` idle instances wait in it. Returns the `qty` instances it took and handed
  // back.
  static std::vector<platform::GameObject*> Preload(const platform::GameObject& tmpl, int qty,
                                                    platform::Transform* newParent = nullptr);

  static platform::GameObject* Spawn(const platform::GameObject& tmpl, platform::Vector3 pos,
                                     platform::Vector3 rot);
  static platform::GameObject* Spawn(const platform::GameObject& tmpl);
  // At the origin, then under `newParent` keeping its local placement.
  static platform::GameObject* Spawn(const platform::GameObject& tmpl, platform::Transform* newParent);
  template <class T>
  static T* Spawn(const T& component, platform::Vector3 pos = {}, platform::Vector3 rot = {}) {
    platform::GameObject* go = Spawn(component.gameObject(), pos, rot);
    return go ? go->GetComponent<T>() : nullptr;
  }

  static void Despawn(platform::GameObject* obj);
  template <class T>
  requires std::is_base_of_v<platform::Component, T>
  static void Despawn(T* component) { Despawn(component ? &component->gameObject() : nullptr); }

  // Destroys every instance of every pool and forgets all pools.
  static void ClearPool();
  // Idle count of the template's pool; 0 without a template or a pool.
  static int GetStackCount(const platform::GameObject* tmpl);
  // The template's pool, or null.
  static ObjectPool* Find(const platform::GameObject& tmpl);
  // Where pools without a parent keep their instances (made on first need).
  static platform::Transform& DefaultParent();
};

}  // namespace frame
