#pragma once
// The screen's size in pixels as the game reads it. The window (or the headless driver) sets it;
// until then it is the portrait design resolution.
#include <optional>

#include "platform/core/math.h"

namespace platform {

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  // Non-positive sizes are ignored (a minimised window reports 0).
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  // The part of the screen free of notches and rounded corners, in pixels from the bottom-left; the
  // whole screen unless set.
  static Rect SafeArea();
  static void SetSafeArea(std::optional<Rect> area);
  static void Reset();
};

}  // namespace platform
