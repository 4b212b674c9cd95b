#pragma once
// What the new-wheel guide reads of the new lucky wheel's screen. The screen component implements
// it beside its own base and sets the field from its template.
#include "platform/core/object.h"

namespace frame {
class ButtonCustom;
}  // namespace frame

namespace reward {

class QnNewWheelScreen {
 public:
  virtual ~QnNewWheelScreen() = default;

  // The spin button.
  platform::Ref<frame::ButtonCustom> playBtn;
};

}  // namespace reward
