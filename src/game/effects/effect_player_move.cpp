/*
 * Moves and scales objects with tweens, reports the end through one promise and can send the
 * object back to its pool. MoveScaleTo does the work, and MoveScaleTo2 turns an offset into a
 * target for it. ScoreAnim chains two calls: the text grows in place, then flies to the score
 * target and is recycled.
 */
#include "game/effects/effect_player.h"

#include "frame/game_globals.h"
#include "frame/object_pool.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/graphic.h"

using platform::GameObject;
using platform::Promise;
using platform::Ref;
using platform::Vector3;

namespace game {

// ---- move and scale ----

Promise<void> EffectPlayer::MoveScaleTo(GameObject& go, std::optional<Vector3> targetPos,
                                        std::optional<Vector3> targetScale, float ts, bool autoRecycle,
                                        float delay, bool isLocal) {
  Promise<void> done;
  struct Count {
    int started = 0;
    int ended = 0;
  };
  // Shared by the callbacks of both tweens, so that the one that ends last does the recycling and
  // resolves the promise.
  auto count = std::make_shared<Count>();
  Ref<GameObject> ref(&go);
  auto onEnd = [count, ref, autoRecycle, done] {
    // With a move and a scale, started is 2: the first end makes ended 1 and returns here, the
    // second makes it 2 and goes on.
    if (++count->ended != count->started) return;
    if (autoRecycle && ref) frame::ObjectPoolManager::Despawn(ref.Get());
    done.Resolve();
  };
  const bool withDelay = delay > 0.000001f;
  if (targetPos) {
    auto tw = isLocal ? platform::DOLocalMove(go.transform(), *targetPos, ts)
                      : platform::DOMove(go.transform(), *targetPos, ts);
    tw.SetEase(platform::Ease::InOutCubic);
    if (withDelay) tw.SetDelay(delay);
    tw.AsPromise().Then(onEnd);
    ++count->started;
  }
  if (targetScale) {
    auto tw = platform::DOScale(go.transform(), *targetScale, ts);
    tw.SetEase(platform::Ease::InOutCubic);
    if (withDelay) tw.SetDelay(delay);
    tw.AsPromise().Then(onEnd);
    ++count->started;
  }
  // Callers must give a position or a scale, since without a tween nothing calls onEnd.
  if (count->started == 0) {
    platform::Log::Warning(std::string(kNoTargetWarning));
    return done;
  }
  go.SetActive(true);
  return done;
}

// The end point is fixed at the call: from (1, 2, 0) an offset of (0, 3, 0) gives the target (1,
// 5, 0).
Promise<void> EffectPlayer::MoveScaleTo2(GameObject& go, Vector3 offset, std::optional<Vector3> targetScale,
                                         float ts, bool autoRecycle, float delay, bool isLocal) {
  return MoveScaleTo(go, go.transform().position() + offset, targetScale, ts, autoRecycle, delay, isLocal);
}

// ---- score text ----

Promise<void> EffectPlayer::ScoreAnim(Vector3 pos, std::string score, float dur, float delay) {
  GameObject* go = InitGO(kScoreTextPath, nullptr);
  platform::Text* text = go ? go->GetComponentInChildren<platform::Text>(true) : nullptr;
  if (!go || !text) {
    platform::Log::Warning(std::string(kMissingTemplateWarning) + std::string(kScoreTextPath));
    if (go) frame::ObjectPoolManager::Despawn(go);
    return Promise<void>::Resolved();
  }
  go->transform().SetPosition(pos);
  // Starts at zero so that the first tween has something to grow from.
  go->transform().SetLocalScale(Vector3{});
  text->SetText(std::move(score));
  const Vector3 end = frame::GameGlobals::GetVar<Vector3>(kScoreTargetKey, Vector3{0, 2, 0});
  Ref<GameObject> ref(go);
  // autoRecycle is off for the growth because the flight still needs the object; the second call
  // turns it on.
  return MoveScaleTo(*go, std::nullopt, Vector3::one(), 0.4f, false, 0, false).Then([ref, end, dur, delay] {
    if (!ref) return Promise<void>::Resolved();
    return MoveScaleTo(*ref, end, std::nullopt, dur, true, delay, false);
  });
}

}  // namespace game
