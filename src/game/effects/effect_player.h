#pragma once
// Process-wide effects player: effect objects from pooled templates, parked instances, saved
// transforms, number rolls and move-scale tweens. Every timed routine runs on the host component
// given to Init, so all of them stop with it. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/var_store.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/promise.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"

namespace platform {
class Animator;
class ParticleSystem;
struct Material;
class Text;
}  // namespace platform

namespace game {

class EffectPlayer {
 public:
  static constexpr std::string_view kEffectRootName = "EffectRoot";
  static constexpr std::string_view kCoinMaterialPaths[3] = {
      "Effects/Materials/CoinGold", "Effects/Materials/CoinSilver", "Effects/Materials/CoinDiamond"};
  static constexpr std::string_view kParkPrefix = "@park:";
  static constexpr std::string_view kStashPrefix = "@stash:";
  static constexpr std::string_view kScaleSuffix = ":scale";
  static constexpr std::string_view kRollPrefix = "@roll:";
  // Coin types, in material order; the second is also the coin sound's name.
  static constexpr std::string_view kCoinTypes[3] = {"gold", "coin", "diamond"};
  static constexpr std::string_view kEmitterPrefix = "fx_";
  static constexpr std::string_view kCoinBurstPath = "Effects/CoinBurst";
  static constexpr std::string_view kScoreTextPath = "Effects/ScoreText";
  static constexpr std::string_view kScoreTargetKey = "EffectPlayer.ScoreTarget";
  static constexpr float kCoinSoundDelay = 0.6f;
  static constexpr std::string_view kMissingTemplateWarning = "EffectPlayer: no template ";
  static constexpr std::string_view kCurrentStateMarker = "@current";
  static constexpr std::string_view kPathMarker = "#";
  static constexpr std::string_view kEffectsFolder = "Effects/";
  static constexpr std::string_view kShakePosition = "pos";
  static constexpr std::string_view kShakeScale = "scale";
  static constexpr std::string_view kLightningSound = "lightning";
  static constexpr std::string_view kNoEffectWarning = "EffectPlayer.ParAnim: no effect ";
  static constexpr std::string_view kNoTargetWarning =
      "EffectPlayer.MoveScaleTo: no target position or scale";

  static void Init(platform::Component& pContext);

  // An active instance of the template at `prefPath` from its pool; null when there is no template.
  static platform::GameObject* InitGO(std::string_view prefPath, platform::Transform* root);

  static void StashGo(std::string_view name, platform::GameObject* go, bool autoRecycle);
  static void UnstashGo(std::string_view name, bool autoRecycle);
  static void ClearAnim(std::string_view name) { UnstashGo(name, true); }
  // The instance parked under `name`, or null.
  static platform::GameObject* Stashed(std::string_view name);

  static void StashGoTrans(platform::GameObject& go, bool toggle, bool forceRenew);
  static void UnstashGoTrans(platform::GameObject& go, bool toggle, float animDur);
  // (0, 0, 0) when nothing was saved, the scale included.
  static platform::Vector3 GetStashPosition(const platform::GameObject& go);
  static platform::Vector3 GetStashScale(const platform::GameObject& go);

  // Counts `txt` from `from` to `to`; `from` below 0 continues from the last rolled value.
  static platform::Promise<void> NumberAnim(platform::Text& txt, float to, float from, std::string fmtType);
  static platform::Promise<void> NumberAnim(platform::Text& txt, std::int64_t to, std::int64_t from,
                                            std::string fmtType);

  // A burst of coin particles over a world point that home on `targetPos` after `emitDur` seconds.
  // Resolves at the first arrival (at once, with a warning, when the burst has no template; at the
  // end of the emission wait when it holds no live particle). `prefName` empty: the default burst.
  static platform::Promise<void> PlayCoinEffectW(platform::Vector3 origPosW, platform::Vector3 targetPos,
                                                 std::string type, float emitDur,
                                                 std::string_view prefName = {});
  // The same from a world point on the canvas.
  static platform::Promise<void> PlayCoinEffectG(platform::Vector3 origPosG, platform::Vector3 targetPos,
                                                 std::string type, float emitDur,
                                                 std::string_view prefName = {});
  static platform::Promise<void> PlayCoinEffect(platform::Vector3 origPosW, platform::Vector3 targetPos,
                                                std::string type, float emitDur,
                                                std::string_view prefName = {}) {
    return PlayCoinEffectW(origPosW, targetPos, std::move(type), emitDur, prefName);
  }

  // The score text grows at `pos` in 0.4 s, waits `delay`, flies to the score target in `dur`
  // seconds and goes back to its pool.
  static platform::Promise<void> ScoreAnim(platform::Vector3 pos, std::string score, float dur, float delay);

  // Where sounds go: the audio manager unless replaced (tests); null restores it.
  static void SetSoundSink(std::function<void(std::string_view)> sink);
  static void PlaySound(std::string_view name);

  // Tweens position (world, or local when `isLocal`) and local scale with in-out-cubic easing;
  // resolves when every started tween has ended, after handing `go` back when `autoRecycle`.
  static platform::Promise<void> MoveScaleTo(platform::GameObject& go,
                                             std::optional<platform::Vector3> targetPos,
                                             std::optional<platform::Vector3> targetScale, float ts,
                                             bool autoRecycle, float delay, bool isLocal);
  static platform::Promise<void> MoveScaleTo2(platform::GameObject& go, platform::Vector3 offset,
                                              std::optional<platform::Vector3> targetScale, float ts,
                                              bool autoRecycle, float delay, bool isLocal);

  // Plays `clipName` (or the current state) and waits through `stateCnt` states counting the one
  // playing (0: until the chain stops changing); `offsetTs` lengthens or shortens the last wait.
  static platform::Promise<void> PlayAnim(platform::Animator* anim, std::string_view clipName, float offsetTs,
                                          int stateCnt);

  // Restarts an emitter.
  static void ParAnim(platform::ParticleSystem* ps);
  // Shows an effect for `dur` seconds; resolves when it has gone back to its pool.
  static platform::Promise<void> ParAnim(std::string_view name, platform::Vector3 pos, float dur,
                                         std::optional<platform::Vector3> scale = std::nullopt,
                                         std::optional<float> rotation = std::nullopt,
                                         platform::Transform* root = nullptr);
  // Shows an effect parked under `name` until ClearAnim(name); null without a template.
  static platform::GameObject* ParAnim(std::string_view name, platform::Vector3 pos);
  static std::string EffectPath(std::string_view name);

  // Jitters the direct children of `rootTrans` every fourth frame for `dur` seconds (<= 0: until
  // stopped), then puts them back.
  static void Shake(const std::string& name, platform::Transform& rootTrans, float dur, std::string type);
  static void StopShake(const std::string& name, platform::Transform* rootTrans, bool isRunEnd);

  // The lightning sound with a lightning effect's timing; nothing is drawn.
  static platform::Promise<void> Lightning(const std::vector<platform::Vector3>& points);
  static platform::Promise<void> Lightning(platform::Vector3 pointFrom, platform::Vector3 pointTo,
                                           float delay);
  static platform::Promise<void> Lightning(platform::Vector3 pointFrom,
                                           const std::vector<platform::Vector3>& pointsTo, float maxDelay,
                                           float keepDelay);

  static platform::Transform* EffectRoot() { return state().effectRoot.Get(); }
  static std::shared_ptr<platform::Material> CoinMaterial(int index);
  static const frame::VarStore& RollValues() { return state().rollValues; }
  static bool HasRoutine(std::string_view key) { return state().routines.count(std::string(key)) != 0; }
  static std::string RollKey(const platform::GameObject& go);

  // Forgets every template, parked instance, saved transform, routine and roll value (tests).
  static void Reset();

 protected:
  struct State {
    platform::Ref<platform::Component> host;
    platform::Ref<platform::Transform> effectRoot;
    std::shared_ptr<platform::Material> coinMaterials[3];
    std::unordered_map<std::string, const platform::GameObject*> templates;
    std::unordered_map<std::string, platform::Ref<platform::GameObject>> parked;
    std::unordered_map<std::string, platform::Vector3> transCache;
    std::unordered_map<std::string, platform::TaskHandle> routines;
    frame::VarStore rollValues;
    const platform::GameObject* coinBurst = nullptr;
    std::function<void(std::string_view)> soundSink;
  };
  static platform::Promise<void> PlayCoinEffectAt(platform::Vector2 canvasPos, platform::Vector3 targetPos,
                                                  std::string type, float emitDur, std::string_view prefName);
  static State& state();
  static platform::Component* Host();
  static std::string StashKey(const platform::GameObject& go);
};

}  // namespace game
