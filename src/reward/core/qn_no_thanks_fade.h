#pragma once
// Lets a decline choice appear only after a delay, so that the player first sees the offer: the
// image starts transparent and fades in over 0.5 s once the delay has passed. Disabling the object
// ends the fade where it is; enabling it again does not restart it.
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
class Image;
}  // namespace platform

namespace reward {

class QnNoThanksFade : public platform::Component {
 public:
  static void Bind(platform::Binding<QnNoThanksFade>& b);

  static constexpr std::string_view kStartColour = "FFFFFF00";
  static constexpr std::string_view kEndColour = "FFFFFFFF";
  static constexpr float kFadeDuration = 0.5f;

  float noThankDelayTime = 3;
  // Its own image when not set.
  platform::Ref<platform::Image> image;

  void Start() override;
  void OnDisable() override;
};

}  // namespace reward
