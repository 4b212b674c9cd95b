#pragma once
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace frame {

// Press feedback through the object's EventListener; a second one replaces the first's callbacks.
class ButtonEventScale : public platform::Component {
 public:
  static void Bind(platform::Binding<ButtonEventScale>& b);

  platform::Vector3 pressScale{0.9f, 0.9f, 0.9f};
  platform::Vector3 normalScale{1, 1, 1};
  float scaleTime = 0.2f;

  void Awake() override;
};

}  // namespace frame
