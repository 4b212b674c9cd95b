#pragma once
// One bubble of the board: a colour id, a picture, a circle collider that grows a little after the
// bubble settles, and the tap that pops the group of same-colour bubbles touching it. What the
// bubble carries into its destruction (tier copy, removal kind) decides its score popup, sound,
// explosion and vibration.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/board/bubble_types.h"
#include "platform/core/action.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/event_system.h"

namespace platform {
class CircleCollider2D;
class Image;
class Rigidbody2D;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class Bubble : public platform::Component,
               public platform::IPointerEnterHandler,
               public platform::IPointerExitHandler {
 public:
  static constexpr float kFirstDestroyDelay = 0.04f;
  static constexpr float kDestroyStep = 0.05f;
  // Added to the destruction time of the last bubble for the next end-of-level check.
  static constexpr float kCheckDelay = 0.1f + 2.0f;
  static constexpr float kExplosionSeconds = 1.0f;
  static constexpr int kVibrateMilliseconds = 25;
  static void Bind(platform::Binding<Bubble>& b);

  // Removal kinds.
  static constexpr std::int32_t kTypeTap = 0;
  static constexpr std::int32_t kTypeBomb = 1;
  static constexpr std::int32_t kTypeSameColour = 3;
  static constexpr std::int32_t kTypeClearAll = 4;

  std::int32_t id = 0;
  platform::Ref<platform::Image> image;
  float checkrotateDistance = 0.4f;
  platform::Ref<platform::Rigidbody2D> body;
  platform::Ref<const platform::GameObject> explosion;
  bool popping = false;
  bool lastOfGroup = false;
  std::shared_ptr<BubbleEffect> effect;
  platform::Ref<platform::CircleCollider2D> circle;
  float growStart = 0;
  platform::Vector2 radius = {63, 63.1f};
  float delta = 0.0001f;
  float delay = 1;
  std::int32_t type = kTypeTap;

  void Init(const BubbleSkin& skin, std::int32_t colourId);
  void Init(const BubbleSkin& skin) { Init(skin, id); }

  // Adds to `group` every bubble of this one's colour reachable from `start` through touching
  // bubbles, depth first.
  void CollectConnected(const platform::Transform& start, std::vector<Bubble*>& group) const;
  void Pop();

  // 5 n² + 5.
  static std::int32_t GroupScore(std::int32_t n);
  // The last tier whose minCount is at most n, or null.
  static const BubbleEffect* PickTier(const std::vector<BubbleEffect>& tiers, std::int32_t n);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPointerEnter(platform::PointerEventData& d) override;
  void OnPointerExit(platform::PointerEventData& d) override;

 private:
  // Copied with the bubble, so that a copy can drop the listener that still calls the original.
  platform::ActionToken clickToken_ = 0;
};

}  // namespace game
