#pragma once
#include "platform/core/math.h"
#include "platform/ui/selectable.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace frame {

// A button that, with isOpenClickScale on, shrinks to pressScale while pressed.
class ButtonCustom : public platform::Button {
 public:
  static void Bind(platform::Binding<ButtonCustom>& b);

  bool isOpenClickScale = false;
  platform::Vector3 pressScale{0.8f, 0.8f, 0.8f};
  float scaleTime = 0.2f;

  void OnPointerDown(platform::PointerEventData& d) override;
  void OnPointerUp(platform::PointerEventData& d) override;
};

}  // namespace frame
