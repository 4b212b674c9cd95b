#pragma once
// Darkens the screen around one target with a round hole that opens wider than the screen and
// shrinks onto the target; taps inside reach the target through the mask's pointer relay.
#include <memory>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace platform {
class Canvas;
class Image;
struct Material;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class GuideMask : public platform::Component {
 public:
  static constexpr std::string_view kCentreProperty = "_Center";
  static constexpr std::string_view kRadiusProperty = "_Radius";
  static constexpr std::string_view kPanelName = "Desc";
  static constexpr std::string_view kArrowName = "Arrow";
  static constexpr std::string_view kBackgroundName = "Bg";
  static constexpr std::string_view kArrowTipName = "Tip";
  static constexpr float kSmoothTime = 0.3f;
  static void Bind(platform::Binding<GuideMask>& b);

  platform::Ref<platform::Image> target;
  std::shared_ptr<platform::Material> mat;
  std::shared_ptr<platform::Material> maskMat;
  float holeRadius = 0;
  float current = 0;
  platform::Vector3 corners[4];
  float radiusVelocity = 0;

  void Awake() override;
  void Update() override;
  void Restart();
  void FollowBubble();

  // A screen point in the local space of the canvas's rectangle; (0, 0) when it cannot.
  static platform::Vector2 ToCanvasLocal(const platform::Canvas& canvas, platform::Vector3 p);
};

}  // namespace game
