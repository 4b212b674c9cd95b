#pragma once
// What the offer-wall guide reads of the offer-wall screen. The screen component implements it
// beside its own base and sets the field from its template.
#include "platform/core/object.h"

namespace platform {
class Transform;
}  // namespace platform

namespace reward {

class QnIntegralWallScreen {
 public:
  virtual ~QnIntegralWallScreen() = default;

  // The offer list's content: child 0 is a fixed part, the list's entries follow.
  platform::Ref<platform::Transform> GameItemContent;
};

}  // namespace reward
