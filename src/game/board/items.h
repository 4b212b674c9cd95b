#pragma once
// The lightning strip of the same-colour item: stretched between two points, the second of which
// moves a little every frame towards the next bubble. The items themselves are methods of the game
// screen (items.cpp), whose state they share.
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace platform {
class Image;
template <class T>
class Binding;
}  // namespace platform

namespace game {

// A strip of lightning stretched between two points; the second moves to `targetPos`.
class ChainLightning : public platform::Component {
 public:
  static constexpr float kStripHeight = 64;
  static constexpr float kArrivalDistance = 0.01f;
  static void Bind(platform::Binding<ChainLightning>& b);

  platform::Ref<platform::RectTransform> point1;
  platform::Ref<platform::RectTransform> point2;
  platform::Ref<platform::Image> image;
  platform::Vector3 targetPos;
  bool arrived = false;
  float maxDistanceDelta = 0.05f;

  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
