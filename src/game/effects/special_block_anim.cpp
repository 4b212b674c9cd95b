/*
 * Plays a score text that runs its clip in place and an egg that flies between a block and a
 * stored target. Both get their object from InitGO and give it back at the end, the text after
 * PlayAnim and the egg through MoveScaleTo's autoRecycle. When the template is missing they warn
 * and return a resolved promise, so callers go on.
 */
#include "game/effects/special_block_anim.h"

#include "frame/common_ext.h"
#include "frame/game_globals.h"
#include "frame/object_pool.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/ui/graphic.h"

using platform::GameObject;
using platform::Promise;
using platform::Ref;
using platform::Vector3;

namespace game {

Promise<void> SpecialBlockAnim::MinerScoreAnim(Vector3 pos, std::string score) {
  GameObject* go = InitGO(kScoreTextPath, nullptr);
  // A missing object or child turns into null here, and the lookups below pass it on, so one test
  // covers all the cases.
  GameObject* first =
      go && go->transform().childCount() > 0 ? &go->transform().GetChild(0)->gameObject() : nullptr;
  platform::Text* text = first ? first->GetComponent<platform::Text>() : nullptr;
  platform::Animator* anim = first ? first->GetComponent<platform::Animator>() : nullptr;
  if (!text || !anim) {
    platform::Log::Warning(std::string(kMissingTemplateWarning) + std::string(kScoreTextPath));
    if (go) frame::ObjectPoolManager::Despawn(go);
    return Promise<void>::Resolved();
  }
  go->transform().SetPosition(pos);
  text->SetText(std::move(score));
  Ref<GameObject> ref(go);
  return PlayAnim(anim, kScoreClip, 0, 0).Then([ref] {
    if (ref) frame::ObjectPoolManager::Despawn(ref.Get());
  });
}

Promise<void> SpecialBlockAnim::MinerScoreAnim(std::int32_t coin) {
  Vector3 pos = frame::GameGlobals::GetGoldTarget();
  pos.y -= 0.8f;
  return MinerScoreAnim(pos, std::string(kCoinScorePrefix) + frame::CommonExt::CurrencyFmt(coin));
}

Promise<void> SpecialBlockAnim::EggAnim(Vector3 pos, std::string_view type, bool revert) {
  // For the type "a" the key is "a.EggTarget" and the sprite "Eggs/egg_a_icon"; an unset key gives
  // the zero point as target.
  const Vector3 target =
      frame::GameGlobals::GetVar<Vector3>(std::string(type) + std::string(kEggTargetSuffix), Vector3{});
  auto sprite = frame::GameGlobals::LoadSprite(std::string(kEggImagePrefix) + std::string(type) +
                                               std::string(kEggImageSuffix));
  GameObject* go = InitGO(kEggPath, nullptr);
  if (!go) {
    platform::Log::Warning(std::string(kMissingTemplateWarning) + std::string(kEggPath));
    return Promise<void>::Resolved();
  }
  // The picture is optional: without the child or its Image the egg still flies.
  if (platform::Transform* child = go->transform().Find(kEggImageChild)) {
    if (auto* image = child->gameObject().GetComponent<platform::Image>()) image->SetSprite(sprite);
  }
  const Vector3 from = revert ? target : pos;
  const Vector3 to = revert ? pos : target;
  // Placed before the tween is made, because MoveScaleTo is given only the end point.
  go->transform().SetPosition(from);
  return MoveScaleTo(*go, to, std::nullopt, 0.8f, true, 0, false);
}

}  // namespace game
