#pragma once
// Fits a view's canvas to the screen's shape once, when made: screens narrower than 750 x 1334
// follow the design width, the others the design height. Placed beside the view's canvas scaler.
#include "platform/core/scene.h"

namespace reward {

class QnViewAdjust : public platform::Component {
 public:
  // The single-precision value nearest 750 / 1334.
  static constexpr float kAspectLimit = 0.5622189f;

  // The scaler's match for a screen of this size: 0 (width) or 1 (height).
  static float MatchFor(float screenWidth, float screenHeight);

  void Awake() override;
};

}  // namespace reward
