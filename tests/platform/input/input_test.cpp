/*
 * Tests input in three layers: the per-frame state derived from queued events, the engine hook
 * that pumps events and passes focus and pause on to components, and the translation of SDL
 * events. Pushed events wait in a queue until the next BeginFrame, so the first group pushes,
 * begins a frame and then queries. Edges such as a button going down last for one frame, while
 * held state stays until the release. The SDL group compares translated events directly and in one
 * case feeds them back through the queue.
 */
#include "platform/input/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input_install.h"
#include "platform/input/sdl_input.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

using K = InputEvent::Kind;

class InputTest : public ::testing::Test {
 protected:
  testsupport::FreshProcessState fresh;
  // Id -1 stands for the mouse in these tests; ids from 0 up are fingers, which also show up as
  // touches.
  static void Pointer(K kind, int id, Vector2 p, int button = 0) {
    Input::Push(InputEvent::Pointer(kind, id, p, button));
  }
};

TEST_F(InputTest, MousePressAndReleaseInOneFrameReportBothEdgesButNotHeld) {
  Pointer(K::PointerDown, -1, {10, 20});
  Pointer(K::PointerUp, -1, {12, 22});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // Held reflects the state after all of the frame's events, so a press already released is not
  // held, although both edges are reported.
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(12, 22));
  EXPECT_EQ(Input::FrameEvents().size(), 2u);
  // A frame without events clears the edges and the event list.
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::FrameEvents().empty());
}

TEST_F(InputTest, HeldButtonLastsUntilReleasedAndEdgesLastOneFrame) {
  Pointer(K::PointerDown, -1, {0, 0}, 1);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  // A second down without an up is no new press.
  Pointer(K::PointerDown, -1, {0, 0}, 1);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  Pointer(K::PointerUp, -1, {0, 0}, 1);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  // A button number that was never pressed simply reads as not held.
  EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, TouchTapInOneFrameIsBeganThenEndedThenGone) {
  Pointer(K::PointerDown, 3, {100, 200});
  Pointer(K::PointerUp, 3, {100, 200});
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  // Only Began shows although the finger is already up: the Ended phase is held back one frame, so
  // code that polls once per frame sees both.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  // The touch also drives mouse button 0, pressed and released once.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The delayed Ended phase must not repeat the mouse edges, which were both reported in the first
  // frame.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  // An index past the last touch gives a touch in the Canceled phase.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, TouchPhasesAndDeltasAcrossFrames) {
  Pointer(K::PointerDown, 0, {10, 10});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // No event arrives for the finger in this frame, which turns Began into Stationary.
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Pointer(K::PointerMove, 0, {15, 10});
  Pointer(K::PointerMove, 0, {20, 12});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta covers all moves of the frame: from (10, 10) by way of (15, 10) to (20, 12) gives
  // (10, 2).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 2));
  EXPECT_EQ(Input::mousePosition(), Vector2(20, 12));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Pointer(K::PointerUp, 0, {20, 12});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// Mouse button 0 counts as held while at least one finger is down: the first finger gives the
// press, and the last one to lift gives the release.
TEST_F(InputTest, SecondFingerDoesNotPressTheMouseAgain) {
  Pointer(K::PointerDown, 0, {10, 10});
  Input::BeginFrame();
  Pointer(K::PointerDown, 1, {50, 50});
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Pointer(K::PointerUp, 0, {10, 10});
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "one finger is still down";
  EXPECT_TRUE(Input::GetMouseButton(0));
  Pointer(K::PointerUp, 1, {50, 50});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // An up for a finger that is not down changes nothing.
  Pointer(K::PointerUp, 9, {0, 0});
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysAndText) {
  Input::Push(InputEvent::Key(K::KeyDown, SDLK_a));
  Input::Push(InputEvent::Key(K::KeyUp, SDLK_a));
  Input::Push(InputEvent::Key(K::KeyDown, SDLK_RETURN));
  Input::Push(InputEvent::TextInput("h"));
  Input::Push(InputEvent::TextInput("é"));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(SDLK_a));
  EXPECT_TRUE(Input::GetKeyUp(SDLK_a));
  // As with the mouse, a key pressed and released within one frame reports both edges but is not
  // held.
  EXPECT_FALSE(Input::GetKey(SDLK_a));
  EXPECT_TRUE(Input::GetKey(SDLK_RETURN));
  // The text events of one frame are joined in arrival order; the next frame starts with an empty
  // string.
  EXPECT_EQ(Input::inputString(), "hé");
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(SDLK_RETURN));
  EXPECT_TRUE(Input::GetKey(SDLK_RETURN));
  EXPECT_EQ(Input::inputString(), "");
  // A key up without a down is no edge.
  Input::Push(InputEvent::Key(K::KeyUp, SDLK_b));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(SDLK_b));
}

TEST_F(InputTest, EventsPushedDuringAFrameWaitForTheNext) {
  Input::PushTap({5, 5}, -1);
  // The tap is queued but no frame has begun, so nothing shows yet.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

// ---------------------------------------------------------------------------------------------

struct FocusProbe : Component {
  // Not owned. It must be set before the first focus or pause call, since neither override checks
  // it for null.
  std::vector<std::string>* log = nullptr;
  void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
};

class InputHookTest : public testsupport::EngineTest {
 protected:
};

TEST_F(InputHookTest, FocusAndPauseEventsReachComponentsInArrivalOrder) {
  std::vector<std::string> log;
  GameObject::Create("probe")->AddComponent<FocusProbe>()->log = &log;
  int pumped = 0;
  // The pump runs once per step, ahead of the dispatch: what it pushes in a step reaches the
  // components in that same step. The counter gives the first two steps different events.
  InstallInput(engine, [&pumped] {
    ++pumped;
    if (pumped == 1) {
      Input::Push(InputEvent::Of(K::FocusLost));
      Input::Push(InputEvent::Of(K::Pause));
    }
    if (pumped == 2) {
      Input::Push(InputEvent::Of(K::Resume));
      Input::Push(InputEvent::Of(K::FocusGained));
    }
  });
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause"}));
  EXPECT_FALSE(engine.HasFocus());
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_TRUE(engine.HasFocus());
  EXPECT_FALSE(engine.QuitRequested());
  // Pushed from outside the pump, and still handled by the next step.
  Input::Push(InputEvent::Of(K::Quit));
  Step();
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(InputHookTest, UpdateSeesTheFramesInput) {
  struct Poller : Component {
    int downs = 0;
    void Update() override { downs += Input::GetMouseButtonDown(0) ? 1 : 0; }
  };
  auto* p = GameObject::Create("poller")->AddComponent<Poller>();
  InstallInput(engine);
  Input::PushTap({1, 1}, 0);
  // Three frames but one press: the edge lasts one frame, and input has to be brought up to date
  // before Update runs for it to be seen there.
  Step(3);
  EXPECT_EQ(p->downs, 1);
}

// ---------------------------------------------------------------------------------------------

class InputSdlTest : public ::testing::Test {
 protected:
  // Returns just the events made from e. The translator itself is kept between calls and remembers
  // whether the window is paused, so the order of calls within a test matters.
  std::vector<InputEvent> Translate(const SDL_Event& e) {
    std::vector<InputEvent> out;
    translator.Translate(e, mapping, out);
    return out;
  }
  SdlInputTranslator translator;
  testsupport::FreshProcessState fresh;
  // A window of 540 x 960 points drawn at 1080 x 1920 pixels.
  SdlInputMapping mapping{540, 960, 1080, 1920};
};

TEST_F(InputSdlTest, MouseFlipsYAndScalesToThePixelGrid) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 0;
  auto out = Translate(e);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, K::PointerDown);
  EXPECT_EQ(out[0].pointerId, -1);
  // Pixels are twice the points, so x is 100 * 2 = 200. SDL counts y from the top and the engine
  // from the bottom, so the top edge, 0, becomes 1920.
  EXPECT_EQ(out[0].position, Vector2(200, 1920));
  e.button.button = SDL_BUTTON_RIGHT;
  EXPECT_EQ(Translate(e).at(0).button, 1);
  // Buttons beyond the ones that are mapped produce no event at all.
  e.button.button = SDL_BUTTON_X1;
  EXPECT_TRUE(Translate(e).empty());
}

TEST_F(InputSdlTest, SynthesisedEventsAreDroppedSoATapArrivesOnce) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 5;
  // SDL gives finger positions as fractions of the window, not as points.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.75f;
  SDL_Event synthMouse{};
  synthMouse.type = SDL_MOUSEBUTTONDOWN;
  // SDL can report a touch a second time as a mouse event, and a mouse press as a touch. It marks
  // such copies with these special ids, and they must be dropped or one tap would count twice.
  synthMouse.button.which = SDL_TOUCH_MOUSEID;
  synthMouse.button.button = SDL_BUTTON_LEFT;
  SDL_Event synthMotion{};
  synthMotion.type = SDL_MOUSEMOTION;
  synthMotion.motion.which = SDL_TOUCH_MOUSEID;
  SDL_Event synthTouch = finger;
  synthTouch.tfinger.touchId = SDL_MOUSE_TOUCHID;

  std::vector<InputEvent> all;
  for (const SDL_Event& e : {finger, synthMouse, synthMotion, synthTouch})
    translator.Translate(e, mapping, all);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].pointerId, 5);
  // 0.25 * 1080 = 270, and with y flipped (1 - 0.75) * 1920 = 480.
  EXPECT_EQ(all[0].position, Vector2(270, 480));

  // Feeds the surviving event through the queue to confirm that it makes one touch and one mouse
  // press.
  Input::Reset();
  for (auto& ev : all) Input::Push(ev);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputSdlTest, KeyRepeatIsNoNewPressAndWindowEventsMapToFocusAndPause) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  EXPECT_EQ(Translate(key).at(0).key, SDLK_ESCAPE);
  // Holding a key makes SDL send further key-down events with repeat set; these must not look like
  // new presses.
  key.key.repeat = 1;
  EXPECT_TRUE(Translate(key).empty());

  // The calls below share one translator and depend on their order: minimising pauses, so hiding
  // adds nothing, and restoring resumes, so showing adds nothing.
  auto window = [&](Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    return Translate(e);
  };
  EXPECT_EQ(window(SDL_WINDOWEVENT_FOCUS_LOST).at(0).kind, K::FocusLost);
  EXPECT_EQ(window(SDL_WINDOWEVENT_MINIMIZED).at(0).kind, K::Pause);
  EXPECT_TRUE(window(SDL_WINDOWEVENT_HIDDEN).empty()) << "already paused";
  EXPECT_EQ(window(SDL_WINDOWEVENT_RESTORED).at(0).kind, K::Resume);
  EXPECT_TRUE(window(SDL_WINDOWEVENT_SHOWN).empty()) << "not paused";
  EXPECT_EQ(window(SDL_WINDOWEVENT_FOCUS_GAINED).at(0).kind, K::FocusGained);

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed-size array, so the copy is bounded. The two-byte UTF-8
  // character must come through whole.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ü");
  EXPECT_EQ(Translate(text).at(0).text, "ü");
}

}  // namespace
}  // namespace platform
