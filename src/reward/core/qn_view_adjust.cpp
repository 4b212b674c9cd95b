/*
 * Chooses in Awake whether the neighbouring canvas scaler follows width or height.
 */
#include "reward/core/qn_view_adjust.h"

#include "platform/data/template.h"
#include "platform/system/screen.h"
#include "platform/ui/canvas.h"

namespace reward {

BG_REGISTER_COMPONENT(QnViewAdjust);

float QnViewAdjust::MatchFor(float screenWidth, float screenHeight) {
  // A 1080 x 2400 screen gives 0.45 and matches the width; 1536 x 2048 gives 0.75 and matches the
  // height.
  return screenWidth / screenHeight < kAspectLimit ? 0.0f : 1.0f;
}

void QnViewAdjust::Awake() {
  if (auto* scaler = GetComponent<platform::CanvasScaler>()) {
    scaler->matchWidthOrHeight = MatchFor(static_cast<float>(platform::Screen::Width()),
                                          static_cast<float>(platform::Screen::Height()));
  }
}

}  // namespace reward
