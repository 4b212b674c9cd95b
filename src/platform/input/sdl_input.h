#pragma once
// SDL events to input events. Window coordinates (pixels, origin top-left) become screen pixels
// (origin bottom-left) of the drawable; touch coordinates (0..1 of the window) likewise.
//
// SDL reports a finger twice, as a touch and as a mouse event it synthesises (and, the other way,
// synthesises touches from a mouse): both synthesised kinds are dropped, so a tap arrives once.
#include <vector>

#include "platform/input/input.h"

union SDL_Event;

namespace platform {

struct SdlInputMapping {
  int windowWidth = 1;  // window size in SDL's window coordinates
  int windowHeight = 1;
  int screenWidth = 1;  // drawable size in pixels
  int screenHeight = 1;
};

class SdlInputTranslator {
 public:
  // Appends the events `e` stands for (none for events that are not input).
  void Translate(const SDL_Event& e, const SdlInputMapping& m, std::vector<InputEvent>& out);

 private:
  bool minimised_ = false;
};

}  // namespace platform
