#pragma once
// Polled input, fed once a frame in the input phase by the window's SDL events or by a headless
// script / test. Pointer positions are screen pixels, origin bottom-left.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Key codes: the SDL keycodes (SDLK_*), so that scripts and tests can name keys the same way.
using KeyCode = int;

// One raw input event, as a source delivers it.
//
// Pause and Resume are the app going to the background and coming back (a minimised window, a phone
// switching apps); FocusLost/FocusGained only the window losing and regaining keyboard focus. The
// input hook (input_install.h) passes them on to Engine::SendApplicationFocus / SendApplicationPause
// in arrival order; a source that leaves the app sends FocusLost then Pause, and on return Resume
// then FocusGained.
struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    Text,
    FocusLost,
    FocusGained,
    Quit,
    Pause,
    Resume
  };
  Kind kind = Kind::PointerMove;
  int pointerId = 0;  // -1 the mouse, 0.. touch fingers
  Vector2 position;
  KeyCode key = 0;
  std::string text;
  int button = 0;  // mouse button of a mouse pointer event: 0 left, 1 right, 2 middle

  static InputEvent Pointer(Kind kind, int pointerId, Vector2 position, int button = 0) {
    InputEvent e;
    e.kind = kind;
    e.pointerId = pointerId;
    e.position = position;
    e.button = button;
    return e;
  }
  static InputEvent Key(Kind kind, KeyCode key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
  }
  static InputEvent TextInput(std::string text) {
    InputEvent e;
    e.kind = Kind::Text;
    e.text = std::move(text);
    return e;
  }
  static InputEvent Of(Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
  }
};

// Polling follows the engine the game was written for:
//  - a press and release within one frame report both GetMouseButtonDown and GetMouseButtonUp (and
//    GetKeyDown and GetKeyUp) that frame, and not held;
//  - touches also drive mouse button 0 and the mouse position (the first touch down presses it, the
//    last one up releases it), so mouse-polling code works on a phone; the SDL source drops SDL's
//    own mouse events synthesised from touches, so one tap is never seen twice;
//  - a touch that begins and ends within one frame is reported Began that frame and Ended the next,
//    so code polling the first touch's phase sees both;
//  - a touch is Stationary on frames it did not move, and is gone the frame after it Ended.
namespace Input {
// Queue an event for the next input phase (SDL pump, headless script, tests).
void Push(const InputEvent& e);
// Applies queued events: called by the engine's input hook at the start of each frame.
void BeginFrame();
// This frame's events in arrival order (after BeginFrame).
const std::vector<InputEvent>& FrameEvents();

Vector2 mousePosition();
bool GetMouseButton(int button);      // held
bool GetMouseButtonDown(int button);  // pressed this frame
bool GetMouseButtonUp(int button);    // released this frame
int touchCount();
// Touches in the order they began; an index out of range gives fingerId -1, phase Canceled.
Touch GetTouch(int index);
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
// Text typed this frame.
const std::string& inputString();
// Pointer or key helpers for scripts and tests: queue the events of a whole gesture.
void PushTap(Vector2 position, int pointerId = 0);
// Forget every state and queued event (tests).
void Reset();
}  // namespace Input

}  // namespace platform
