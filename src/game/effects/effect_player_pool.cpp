/*
 * Looks after the shared stores of the effects player: templates loaded by path, objects parked
 * under a name, and saved positions and scales. InitGO fills the first store and spawns from it.
 * StashGo and UnstashGo hold and release whole objects, while StashGoTrans and UnstashGoTrans save
 * and restore only transform values, the restore going through MoveScaleTo when it is animated.
 */
#include "game/effects/effect_player.h"

#include <string>

#include "frame/game_globals.h"
#include "frame/object_pool.h"
#include "platform/core/engine.h"
#include "platform/render/render.h"

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

namespace game {

// The instance ID keeps objects with equal names apart; the bare key holds the position, and the
// key with kScaleSuffix the scale.
std::string EffectPlayer::StashKey(const GameObject& go) {
  return std::string(kStashPrefix) + std::to_string(go.GetInstanceID());
}

// Flight passes the index of a name in kCoinTypes, so coinMaterials must keep the same order.
std::shared_ptr<platform::Material> EffectPlayer::CoinMaterial(int index) {
  if (index < 0 || index >= 3) return nullptr;
  return state().coinMaterials[index];
}

// Loads and preloads a template on the first request for its path, then spawns from the stored
// pointer. A failed load is not stored, so a later call tries again; callers must check for null.
GameObject* EffectPlayer::InitGO(std::string_view prefPath, Transform* root) {
  State& s = state();
  auto it = s.templates.find(std::string(prefPath));
  if (it == s.templates.end()) {
    const GameObject* tmpl = frame::GameGlobals::LoadRes<GameObject>(prefPath);
    if (!tmpl) return nullptr;
    frame::ObjectPoolManager::Preload(*tmpl, 1, root ? root : s.effectRoot.Get());
    it = s.templates.emplace(std::string(prefPath), tmpl).first;
  }
  const GameObject* tmpl = it->second;
  if (!tmpl) return nullptr;
  if (root) return frame::ObjectPoolManager::Spawn(*tmpl, root);
  return frame::ObjectPoolManager::Spawn(*tmpl, Vector3{}, Vector3{});
}

// Replaces what was parked under the name. The previous object is despawned only with autoRecycle;
// otherwise just the reference to it is dropped.
void EffectPlayer::StashGo(std::string_view name, GameObject* go, bool autoRecycle) {
  State& s = state();
  const std::string key = std::string(kParkPrefix) + std::string(name);
  auto it = s.parked.find(key);
  if (autoRecycle && it != s.parked.end() && it->second) frame::ObjectPoolManager::Despawn(it->second.Get());
  s.parked[key] = Ref<GameObject>(go);
}

void EffectPlayer::UnstashGo(std::string_view name, bool autoRecycle) {
  State& s = state();
  auto it = s.parked.find(std::string(kParkPrefix) + std::string(name));
  if (it == s.parked.end()) return;
  // The Ref is tested because the object may have gone while parked; the entry is erased in either
  // case.
  if (autoRecycle && it->second) frame::ObjectPoolManager::Despawn(it->second.Get());
  s.parked.erase(it);
}

GameObject* EffectPlayer::Stashed(std::string_view name) {
  State& s = state();
  auto it = s.parked.find(std::string(kParkPrefix) + std::string(name));
  return it == s.parked.end() ? nullptr : it->second.Get();
}

void EffectPlayer::StashGoTrans(GameObject& go, bool toggle, bool forceRenew) {
  State& s = state();
  const std::string key = StashKey(go);
  // The first save wins unless forceRenew is set, so a repeated call during a move does not store
  // a halfway position.
  if (forceRenew || !s.transCache.count(key)) {
    s.transCache[key] = go.transform().localPosition();
    s.transCache[key + std::string(kScaleSuffix)] = go.transform().localScale();
  }
  if (toggle) go.SetActive(true);
}

void EffectPlayer::UnstashGoTrans(GameObject& go, bool toggle, float animDur) {
  State& s = state();
  const std::string key = StashKey(go);
  auto pos = s.transCache.find(key);
  if (pos != s.transCache.end()) {
    const Vector3 savedPos = pos->second;
    // StashGoTrans writes both entries together, so the scale is present whenever the position is.
    const Vector3 savedScale = s.transCache[key + std::string(kScaleSuffix)];
    // Animates only an object that is visible and stays so; with toggle it is hidden in this same
    // call, so the values are set at once.
    if (animDur > 0.000001f && !toggle && go.activeSelf()) {
      MoveScaleTo(go, savedPos, savedScale, animDur, false, 0, true);
    } else {
      go.transform().SetLocalPosition(savedPos);
      go.transform().SetLocalScale(savedScale);
    }
  }
  if (toggle) go.SetActive(false);
}

// Zero also stands for nothing stashed, so the result alone does not tell the two apart.
Vector3 EffectPlayer::GetStashPosition(const GameObject& go) {
  const State& s = state();
  auto it = s.transCache.find(StashKey(go));
  return it == s.transCache.end() ? Vector3{} : it->second;
}

Vector3 EffectPlayer::GetStashScale(const GameObject& go) {
  const State& s = state();
  auto it = s.transCache.find(StashKey(go) + std::string(kScaleSuffix));
  return it == s.transCache.end() ? Vector3{} : it->second;
}

}  // namespace game
