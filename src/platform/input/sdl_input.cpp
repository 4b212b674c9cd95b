/*
 * Translates one SDL event at a time into at most one InputEvent, appended to the caller's list.
 * Positions are converted to screen pixels with the origin at the bottom-left. The minimised_ flag
 * is carried from call to call and shared by the app and window events, so events must be passed
 * in the order SDL delivers them.
 */
#include "platform/input/sdl_input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Scales window units to screen pixels and flips y. With a 640x360 window and a 1280x720 screen,
// (100, 50) becomes (200, 720 - 100) = (200, 620). The max keeps a window of size 0 from causing a
// division by zero.
Vector2 FromWindow(float x, float y, const SdlInputMapping& m) {
  float sx = static_cast<float>(m.screenWidth) / static_cast<float>(std::max(1, m.windowWidth));
  float sy = static_cast<float>(m.screenHeight) / static_cast<float>(std::max(1, m.windowHeight));
  return {x * sx, static_cast<float>(m.screenHeight) - y * sy};
}

// SDL gives finger positions as fractions of the window, so no window size is needed: (0.5, 0.25)
// on a 1000x800 screen becomes (500, 600).
Vector2 FromTouch(float nx, float ny, const SdlInputMapping& m) {
  return {nx * static_cast<float>(m.screenWidth), (1.0f - ny) * static_cast<float>(m.screenHeight)};
}

// Extra buttons give -1, which makes Translate drop the event.
int Button(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

void SdlInputTranslator::Translate(const SDL_Event& e, const SdlInputMapping& m,
                                   std::vector<InputEvent>& out) {
  using K = InputEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL made this event from a touch that also arrives as a finger event; passing both on
      // would count one tap twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int b = Button(e.button.button);
      if (b < 0) return;
      out.push_back(InputEvent::Pointer(
          e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp, -1,
          FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y), m), b));
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      out.push_back(InputEvent::Pointer(
          K::PointerMove, -1, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), m)));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // The reverse case: a touch SDL made from the mouse, already reported as mouse input.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      K kind = e.type == SDL_FINGERDOWN ? K::PointerDown
               : e.type == SDL_FINGERUP ? K::PointerUp
                                        : K::PointerMove;
      // Finger ids are arbitrary 64-bit values; keep them small and non-negative (-1 is the mouse).
      int id = static_cast<int>(static_cast<std::uint64_t>(e.tfinger.fingerId) & 0x7fffffff);
      out.push_back(InputEvent::Pointer(kind, id, FromTouch(e.tfinger.x, e.tfinger.y, m)));
      return;
    }
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so one KeyDown stands for one physical press.
      if (e.key.repeat) return;
      out.push_back(InputEvent::Key(K::KeyDown, static_cast<KeyCode>(e.key.keysym.sym)));
      return;
    case SDL_KEYUP:
      out.push_back(InputEvent::Key(K::KeyUp, static_cast<KeyCode>(e.key.keysym.sym)));
      return;
    case SDL_TEXTINPUT: {
      out.push_back(InputEvent::TextInput(e.text.text));
      return;
    }
    case SDL_QUIT:
      out.push_back(InputEvent::Of(K::Quit));
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      // Leaving the app may raise both this and a window event such as MINIMIZED. Whichever comes
      // first sends the Pause and sets the flag, and the other adds nothing.
      if (!minimised_) out.push_back(InputEvent::Of(K::Pause));
      minimised_ = true;
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      if (minimised_) out.push_back(InputEvent::Of(K::Resume));
      minimised_ = false;
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.push_back(InputEvent::Of(K::FocusLost));
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.push_back(InputEvent::Of(K::FocusGained));
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (!minimised_) out.push_back(InputEvent::Of(K::Pause));
          minimised_ = true;
          return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          // Resume is sent only to answer an earlier Pause, so a window that is shown or restored
          // while the flag is clear sends none.
          if (minimised_) out.push_back(InputEvent::Of(K::Resume));
          minimised_ = false;
          return;
        default:
          return;
      }
    default:
      return;
  }
}

}  // namespace platform
