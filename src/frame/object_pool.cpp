/*
 * Keeps copies of template objects for reuse, so that spawning takes a waiting copy before it
 * makes a new one. The manager finds a pool by the template's instance id when spawning and by the
 * copy's own id when an object is handed back. Both tables are shared by all callers and are
 * filled as pools and copies are made. Each pool holds a queue of idle copies, a set of their ids
 * that stops double hand-backs, and a list of everything it made, which is used for destruction.
 */
#include "frame/object_pool.h"

#include "platform/core/log.h"
#include "platform/core/process_wide.h"

namespace frame {

namespace {

constexpr const char* kDefaultParentName = "PoolRoot";

// The second table is what lets Despawn find the right pool from the object alone, without the
// caller naming a template.
struct Tables {
  std::unordered_map<int, std::shared_ptr<ObjectPool>> pools;   // by template instance id
  std::unordered_map<int, std::shared_ptr<ObjectPool>> owners;  // by instance id
  platform::Ref<platform::GameObject> defaultParent;
};

Tables& T() {
  // Allocated once and not deleted, so no destructor runs on the tables at process exit.
  static Tables* tables = new Tables();
  static platform::ResetOnUse reset;
  reset.Use([] { ObjectPoolManager::ClearPool(); });
  return *tables;
}

// Capacity and parent count only on the call that makes the pool. If a plain Spawn comes first,
// the pool has no parent, and a later Preload with a parent gets that same pool unchanged.
std::shared_ptr<ObjectPool> PoolFor(const platform::GameObject& tmpl, int capacity,
                                    platform::Transform* parent) {
  auto& pools = T().pools;
  auto it = pools.find(tmpl.GetInstanceID());
  if (it != pools.end()) return it->second;
  auto pool = std::make_shared<ObjectPool>(tmpl, capacity, parent);
  pools.emplace(tmpl.GetInstanceID(), pool);
  return pool;
}

// An object whose destruction is pending can still be reached through its reference, so a null
// test alone would hand it out.
bool Gone(const platform::GameObject* go) {
  return !go || go->IsPendingDestroy();
}

}  // namespace

// The name is copied because the template may be destroyed before the pool; MakeNew still needs it
// for its error line.
ObjectPool::ObjectPool(const platform::GameObject& tmpl, int /*capacity*/, platform::Transform* parent)
    : template_(&tmpl), templateName_(tmpl.name()), parent_(parent) {}

platform::GameObject* ObjectPool::Spawn(platform::Vector3 pos, platform::Vector3 rot) {
  if (!idle_.empty()) {
    platform::Ref<platform::GameObject> first = idle_.front();
    idle_.pop_front();
    platform::GameObject* go = first.Get();
    // The id leaves the set together with the queue entry; otherwise the next Despawn of this
    // instance would be refused as a double hand-back.
    if (go) idleIds_.erase(go->GetInstanceID());
    // One destroyed while idle is dropped; a new one takes its place.
    if (!Gone(go)) {
      go->transform().SetPosition(pos);
      go->transform().SetEulerAngles(rot);
      go->SetActive(true);
      return go;
    }
  }
  // Only the front entry is tried. With a destroyed instance ahead of two live ones, this call
  // makes a new copy and the two stay queued.
  return MakeNew(pos, rot);
}

platform::GameObject* ObjectPool::MakeNew(platform::Vector3 pos, platform::Vector3 rot) {
  const platform::GameObject* tmpl = template_.Get();
  if (!tmpl) {
    platform::Log::Error("ObjectPool: the template '" + templateName_ + "' is gone; nothing spawned");
    return nullptr;
  }
  platform::GameObject* copy = platform::Instantiate(*tmpl, pos, rot);
  if (platform::Transform* parent = parent_.Get()) copy->transform().SetParent(parent, false);
  copy->SetName(templateName_ + "#" + std::to_string(nextSerial_));
  ++nextSerial_;
  // shared_from_this needs the pool to be held by a shared_ptr, as PoolFor does. A pool built on
  // the stack would throw here.
  T().owners[copy->GetInstanceID()] = shared_from_this();
  all_.emplace_back(copy);
  return copy;
}

bool ObjectPool::Despawn(platform::GameObject& obj) {
  // The insert doubles as the test for an idle instance. Without it, an object handed back twice
  // would be queued twice and given to two users at once.
  if (!idleIds_.insert(obj.GetInstanceID()).second) return false;
  obj.SetActive(false);
  idle_.emplace_back(&obj);
  return true;
}

void ObjectPool::DestroyAll() {
  for (auto& r : all_) {
    if (platform::GameObject* go = r.Get()) platform::Destroy(go);
  }
  idle_.clear();
  idleIds_.clear();
}

std::vector<platform::GameObject*> ObjectPoolManager::Preload(const platform::GameObject& tmpl, int qty,
                                                              platform::Transform* newParent) {
  if (!newParent) newParent = &DefaultParent();
  std::shared_ptr<ObjectPool> pool = PoolFor(tmpl, qty, newParent);
  std::vector<platform::GameObject*> made;
  for (int i = 0; i < qty; ++i) {
    if (platform::GameObject* go = pool->Spawn({}, {})) made.push_back(go);
  }
  // Hand-back waits until all are taken; inside the first loop, the same instance would be taken
  // again and again. With one idle and `qty` 3, the first loop reuses one and makes two, then all
  // three go idle.
  for (platform::GameObject* go : made) pool->Despawn(*go);
  return made;
}

platform::GameObject* ObjectPoolManager::Spawn(const platform::GameObject& tmpl, platform::Vector3 pos,
                                               platform::Vector3 rot) {
  return PoolFor(tmpl, 1, nullptr)->Spawn(pos, rot);
}

platform::GameObject* ObjectPoolManager::Spawn(const platform::GameObject& tmpl) {
  return Spawn(tmpl, {}, {});
}

platform::GameObject* ObjectPoolManager::Spawn(const platform::GameObject& tmpl,
                                               platform::Transform* newParent) {
  platform::GameObject* go = Spawn(tmpl, {}, {});
  if (go) go->transform().SetParent(newParent, false);
  return go;
}

void ObjectPoolManager::Despawn(platform::GameObject* obj) {
  if (!obj) return;
  // ClearPool empties this table, so a copy from before it counts as foreign here.
  auto it = T().owners.find(obj->GetInstanceID());
  if (it == T().owners.end()) {
    platform::Log::Info("ObjectPoolManager: '" + obj->name() + "' came from no pool; destroyed");
    platform::Destroy(obj);
    return;
  }
  if (!it->second->Despawn(*obj)) {
    platform::Log::Warning("ObjectPoolManager: '" + obj->name() + "' is already idle; hand-back ignored");
  }
}

void ObjectPoolManager::ClearPool() {
  Tables& t = T();
  // The pools are moved out and both tables emptied before anything is destroyed, so the manager
  // no longer lists a pool that is being torn down. The local map keeps the pools alive until the
  // loop ends. The default parent is left in place for later pools.
  auto pools = std::move(t.pools);
  t.pools.clear();
  t.owners.clear();
  for (auto& kv : pools) kv.second->DestroyAll();
}

int ObjectPoolManager::GetStackCount(const platform::GameObject* tmpl) {
  if (!tmpl) return 0;
  ObjectPool* pool = Find(*tmpl);
  return pool ? pool->StackCount() : 0;
}

ObjectPool* ObjectPoolManager::Find(const platform::GameObject& tmpl) {
  auto it = T().pools.find(tmpl.GetInstanceID());
  return it == T().pools.end() ? nullptr : it->second.get();
}

platform::Transform& ObjectPoolManager::DefaultParent() {
  Tables& t = T();
  if (Gone(t.defaultParent.Get())) t.defaultParent = platform::GameObject::Create(kDefaultParentName);
  return t.defaultParent->transform();
}

}  // namespace frame
