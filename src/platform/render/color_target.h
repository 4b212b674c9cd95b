#pragma once
// What colour and alpha keys of an animation clip write to.
//
// A clip's colour curves go to the first component on the target object that implements this
// interface. UI graphics (Image, Text) are meant to implement it, forwarding to their colour; until
// one does, colour keys on an object without such a component are skipped.
#include "platform/core/color.h"

namespace platform {

class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual Color GetAnimatedColor() const = 0;
  virtual void SetAnimatedColor(Color c) = 0;
};

}  // namespace platform
