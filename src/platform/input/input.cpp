/*
 * Turns raw events into state that game code can poll. Push only queues; BeginFrame clears last
 * frame's edges, ages the touches, then feeds the queue to Apply in arrival order. The getters
 * read the one shared state, so their answers hold steady from one BeginFrame to the next unless
 * Reset is called.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "platform/core/process_wide.h"

namespace platform {

namespace {

struct TouchState {
  Touch touch;
  bool endNextFrame = false;  // released in the frame it began
};

struct InputState {
  std::vector<InputEvent> queued;
  std::vector<InputEvent> frame;
  Vector2 mouse;
  std::array<bool, 3> held{}, down{}, up{};
  std::vector<TouchState> touches;
  std::unordered_set<KeyCode> keys, keysDown, keysUp;
  std::string text;
};

InputState& S() {
  static InputState s;
  static ResetOnUse reset;
  reset.Use([] { s = InputState{}; });
  return s;
}

bool ValidButton(int b) {
  return b >= 0 && b < 3;
}

// Skips finished touches, which stay listed for a frame, so a new press with the same id gets its
// own entry. The pointer is valid only until the touches vector changes.
TouchState* FindTouch(int id) {
  for (auto& t : S().touches)
    if (t.touch.fingerId == id && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled)
      return &t;
  return nullptr;
}

// A touch waiting to end counts as lifted although its phase is still Began, so button 0 is
// released in the frame the finger left.
int LiveTouches() {
  int n = 0;
  for (auto& t : S().touches)
    if (t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled && !t.endNextFrame) ++n;
  return n;
}

// The down edge is set only on a change, so a repeated press while held reports nothing new.
// Callers make sure b is 0 to 2.
void PressButton(int b) {
  auto& s = S();
  if (!s.held[b]) s.down[b] = true;
  s.held[b] = true;
}

void ReleaseButton(int b) {
  auto& s = S();
  if (s.held[b]) s.up[b] = true;
  s.held[b] = false;
}

void Apply(const InputEvent& e) {
  auto& s = S();
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::PointerDown:
      if (e.pointerId < 0) {
        s.mouse = e.position;
        if (ValidButton(e.button)) PressButton(e.button);
      } else if (TouchState* t = FindTouch(e.pointerId)) {
        // A second down without an up: the source lost the up; treat it as a move.
        t->touch.deltaPosition += e.position - t->touch.position;
        t->touch.position = e.position;
        if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
      } else {
        // Counted before the new touch is added, otherwise it would never be 0.
        bool first = LiveTouches() == 0;
        s.touches.push_back({Touch{e.pointerId, e.position, {}, TouchPhase::Began}, false});
        if (first) {
          s.mouse = e.position;
          PressButton(0);
        }
      }
      break;
    case K::PointerMove:
      if (e.pointerId < 0) {
        s.mouse = e.position;
      } else if (TouchState* t = FindTouch(e.pointerId)) {
        // Summed over the frame's events: from 10 to 15 and back to 12 gives 5 - 3 = 2. The old
        // position is needed here, so it is overwritten afterwards.
        t->touch.deltaPosition += e.position - t->touch.position;
        t->touch.position = e.position;
        // Began outranks Moved, or a finger that moves in its first frame would never be seen to
        // begin.
        if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
        // With fingers A and B down, only A steers the mouse. Once A lifts, its entry may still be
        // in front, and the live count of 1 lets B take over.
        if (&s.touches.front() == t || LiveTouches() == 1) s.mouse = e.position;
      }
      break;
    case K::PointerUp:
      if (e.pointerId < 0) {
        s.mouse = e.position;
        if (ValidButton(e.button)) ReleaseButton(e.button);
      } else if (TouchState* t = FindTouch(e.pointerId)) {
        t->touch.deltaPosition += e.position - t->touch.position;
        t->touch.position = e.position;
        if (t->touch.phase == TouchPhase::Began)
          t->endNextFrame = true;
        else
          t->touch.phase = TouchPhase::Ended;
        if (LiveTouches() == 0) {
          s.mouse = e.position;
          ReleaseButton(0);
        }
      }
      break;
    case K::KeyDown:
      if (!s.keys.contains(e.key)) s.keysDown.insert(e.key);
      s.keys.insert(e.key);
      break;
    case K::KeyUp:
      // erase returns 0 for a key that was not held, so a stray key-up sets no edge.
      if (s.keys.erase(e.key)) s.keysUp.insert(e.key);
      break;
    case K::Text:
      s.text += e.text;
      break;
    default:
      break;
  }
}

}  // namespace

namespace Input {

void Push(const InputEvent& e) {
  S().queued.push_back(e);
}

// Both events land in the same frame. A finger reads Began in that frame and Ended in the next;
// with a negative id the mouse button shows down and up together.
void PushTap(Vector2 position, int pointerId) {
  Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, pointerId, position));
  Push(InputEvent::Pointer(InputEvent::Kind::PointerUp, pointerId, position));
}

void BeginFrame() {
  auto& s = S();
  s.down = {};
  s.up = {};
  s.keysDown.clear();
  s.keysUp.clear();
  s.text.clear();
  // Touches that ended last frame are gone; the rest are still until an event moves them.
  std::erase_if(s.touches, [](const TouchState& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  // Must run before new events are applied, or it would overwrite the phases they set. A one-frame
  // tap is Began in frame 1, turned to Ended here in frame 2, and erased in frame 3.
  for (auto& t : s.touches) {
    t.touch.deltaPosition = {};
    if (t.endNextFrame) {
      t.touch.phase = TouchPhase::Ended;
      t.endNextFrame = false;
    } else {
      t.touch.phase = TouchPhase::Stationary;
    }
  }
  s.frame.clear();
  // Leaves the queue empty, so whatever is pushed from now on waits for the next frame.
  s.frame.swap(s.queued);
  for (const InputEvent& e : s.frame) Apply(e);
}

const std::vector<InputEvent>& FrameEvents() {
  return S().frame;
}

Vector2 mousePosition() {
  return S().mouse;
}

bool GetMouseButton(int button) {
  return ValidButton(button) && S().held[button];
}

bool GetMouseButtonDown(int button) {
  return ValidButton(button) && S().down[button];
}

bool GetMouseButtonUp(int button) {
  return ValidButton(button) && S().up[button];
}

int touchCount() {
  return static_cast<int>(S().touches.size());
}

Touch GetTouch(int index) {
  auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return Touch{-1, {}, {}, TouchPhase::Canceled};
  return t[static_cast<std::size_t>(index)].touch;
}

bool GetKey(KeyCode key) {
  return S().keys.contains(key);
}

bool GetKeyDown(KeyCode key) {
  return S().keysDown.contains(key);
}

bool GetKeyUp(KeyCode key) {
  return S().keysUp.contains(key);
}

const std::string& inputString() {
  return S().text;
}

void Reset() {
  S() = InputState{};
}

}  // namespace Input

}  // namespace platform
