/*
 * Keeps the screen's size, density and optional safe area in one process-wide state that the
 * static methods read and change.
 */
#include "platform/system/screen.h"

#include "platform/core/process_wide.h"

namespace platform {
namespace {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 96.0f;
  std::optional<Rect> safeArea;
};

ScreenState& State() {
  static ScreenState state;
  static platform::ResetOnUse reset;
  reset.Use([] { Screen::Reset(); });
  return state;
}

}  // namespace

int Screen::Width() {
  return State().width;
}
int Screen::Height() {
  return State().height;
}
float Screen::Dpi() {
  return State().dpi;
}

void Screen::SetSize(int width, int height) {
  // One bad dimension drops the whole call, so a width is not paired with another call's height.
  if (width <= 0 || height <= 0) return;
  State().width = width;
  State().height = height;
}

void Screen::SetDpi(float dpi) {
  if (dpi > 0) State().dpi = dpi;
}

Rect Screen::SafeArea() {
  const ScreenState& s = State();
  if (s.safeArea) return *s.safeArea;
  // Computed on each call, so it follows later SetSize calls; an area that was set does not.
  return Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(std::optional<Rect> area) {
  State().safeArea = area;
}

void Screen::Reset() {
  State() = ScreenState{};
}

}  // namespace platform
