/*
 * Drives the button components with simulated pointer input and checks the scales, callbacks and
 * sounds that result. The tests share a rhythm: build images on a canvas, press or tap at a point,
 * step the engine, then read the object's scale or a log. A tween has to be stepped past its end
 * before its final scale can be read. The relay tests check which object an event reaches, and the
 * audio test checks what arrives at the mixer.
 */
#include "frame/audio/button_audio.h"

#include <gtest/gtest.h>

#include "audio_support.h"
#include "frame/audio/button_custom.h"
#include "frame/audio/button_event_scale.h"
#include "frame/audio/event_listener.h"
#include "frame/audio/event_permeate.h"
#include "frame/audio/game_audio_manager.h"
#include "frame/audio/registration.h"
#include "frame/frame_harness.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/ui_templates.h"
#include "support/temp_dir.h"

namespace {

using frame::ButtonCustom;
using frame::ButtonEventScale;
using frame::EventListener;
using frame::EventPermeate;
using platform::GameObject;
using platform::Vector2;

constexpr Vector2 kCentre{540, 960};

class ButtonsTest : public uitest::UiTest {
 protected:
  float ScaleX(const GameObject& go) const { return go.transform().localScale().x; }
  // Steps whole frames until game time has moved on by s, so it can overshoot by part of a frame.
  // It relies on Step advancing time; with game time standing still the loop would not end.
  void StepSeconds(double s) {
    const double end = engine.time().time + s;
    while (engine.time().time < end) Step();
  }

  // Built in the member initialiser so that it exists before the members of a derived fixture,
  // which may need it.
  frametest::Host* host = GameObject::Create("host")->AddComponent<frametest::Host>();
};

class ButtonCustomTest : public ButtonsTest {};

TEST_F(ButtonCustomTest, PressShrinksAndAQuickReleaseEndsAtOne) {
  platform::Image* image = MakeImage("button", kCentre, {200, 100});
  auto* button = image->gameObject().AddComponent<ButtonCustom>();
  button->isOpenClickScale = true;
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Down(kCentre);
  StepSeconds(0.3);
  EXPECT_NEAR(ScaleX(image->gameObject()), 0.8f, 1e-4);
  Up(kCentre);
  StepSeconds(0.3);
  EXPECT_NEAR(ScaleX(image->gameObject()), 1.0f, 1e-4);
  EXPECT_EQ(clicks, 1);

  // Released within 0.2 s: the return starts before the shrink ends, and the last tween wins.
  Down(kCentre);
  StepSeconds(0.05);
  const float pressed = ScaleX(image->gameObject());
  // At 0.05 s the shrink is still under way, so the scale lies strictly between 1 and 0.8.
  EXPECT_LT(pressed, 1.0f);
  EXPECT_GT(pressed, 0.8f);
  Up(kCentre);
  // Long enough for both tweens to have ended. Had the shrink won, the scale would rest at 0.8.
  StepSeconds(0.5);
  EXPECT_NEAR(ScaleX(image->gameObject()), 1.0f, 1e-4);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonCustomTest, WithoutClickScaleItIsAPlainButton) {
  platform::Image* image = MakeImage("button", kCentre, {200, 100});
  auto* button = image->gameObject().AddComponent<ButtonCustom>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Down(kCentre);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(ScaleX(image->gameObject()), 1.0f);
  Up(kCentre);
  Step();
  EXPECT_EQ(clicks, 1);
}

class ButtonEventScaleTest : public ButtonsTest {};

TEST_F(ButtonEventScaleTest, ScalesThroughTheSharedListenerAndTheLastOneWins) {
  platform::Image* image = MakeImage("tile", kCentre, {200, 100});
  GameObject& go = image->gameObject();
  go.AddComponent<ButtonEventScale>();
  EventListener* listener = EventListener::Get(go);
  // A repeated Get yields the same listener, so everyone who asks for it shares one set of
  // callbacks.
  EXPECT_EQ(EventListener::Get(go), listener);
  Down(kCentre);
  StepSeconds(0.3);
  EXPECT_NEAR(ScaleX(go), 0.9f, 1e-4);
  Up(kCentre);
  StepSeconds(0.3);
  EXPECT_NEAR(ScaleX(go), 1.0f, 1e-4);

  // A second one, set up before it wakes, replaces the first one's callbacks.
  go.SetActive(false);
  go.AddComponent<ButtonEventScale>()->pressScale = {0.5f, 0.5f, 0.5f};
  go.SetActive(true);
  // There is still one listener. Its callbacks are single slots, so the later component overwrites
  // the earlier one's and the press goes to 0.5 instead of 0.9.
  EXPECT_EQ(go.GetComponents<EventListener>().size(), 1u);
  Down(kCentre);
  StepSeconds(0.3);
  EXPECT_NEAR(ScaleX(go), 0.5f, 1e-4);
  Up(kCentre);
  StepSeconds(0.3);
}

class EventListenerTest : public ButtonsTest {};

TEST_F(EventListenerTest, CallsItsCallbacksWithItsObjectAndNotTheTriggerEntries) {
  platform::Image* image = MakeImage("tile", kCentre, {200, 100});
  EventListener* listener = EventListener::Get(image->gameObject());
  std::vector<std::string> seen;
  // The returned lambda copies the pointer to a string literal, so it stays valid after this call.
  // All four callbacks append to the same vector, which is what makes their order visible.
  auto record = [&](const char* what) {
    return [&seen, what](GameObject* go) { seen.push_back(go->name() + ":" + what); };
  };
  listener->onDown = record("down");
  listener->onUp = record("up");
  listener->onClick = record("click");
  listener->onEnter = record("enter");
  int entries = 0;
  // This entry is registered for the same click that onClick receives. It stays at zero below
  // because the listener does not run the trigger entries.
  listener->AddListener(platform::EventTriggerType::PointerClick,
                        [&](platform::BaseEventData&) { ++entries; });
  Tap(kCentre);
  // Leaves the tile, which reaches from x 440 to 640. No exit callback is set, so nothing is added
  // to the list.
  Move({10, 10});
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"tile:enter", "tile:down", "tile:up", "tile:click"}));
  EXPECT_EQ(entries, 0);
}

class EventPermeateTest : public ButtonsTest {};

TEST_F(EventPermeateTest, PassesEachEventToTheTargetOnceThroughObjectsBetween) {
  std::vector<std::string> log;
  // Adds a recorder that writes to the shared log and hands the image back, so creation and
  // recording fit in one expression.
  auto recorded = [&](platform::Image* image) {
    image->gameObject().AddComponent<uitest::Recorder>()->log = &log;
    return image;
  };
  platform::Image* panel = recorded(MakeImage("panel", kCentre, {600, 600}));
  // The position is relative to the panel, so {0, 0} puts the target at the panel's centre, under
  // the tap point.
  platform::Image* target = recorded(MakeImage("target", {0, 0}, {200, 100}, &panel->transform()));
  // A later sibling is drawn over the panel and its target, so it lies between the overlay and the
  // target. A relay that stopped at the first object below would log it.
  recorded(MakeImage("between", kCentre, {400, 400}));
  platform::Image* overlay = MakeImage("overlay", kCentre, {1080, 1920});
  auto* relay = overlay->gameObject().AddComponent<EventPermeate>();
  relay->target = &target->gameObject();

  Tap(kCentre);
  EXPECT_EQ(log, (std::vector<std::string>{"target:enter", "target:down", "target:up", "target:click"}));

  // Outside the target nothing is passed, and the panel below is never asked.
  log.clear();
  // This point is 240 from the centre: inside the panel, whose half height is 300, but outside the
  // target (50) and the one between (200).
  Tap({540, 1200});
  EXPECT_TRUE(log.empty());
  // With no target the relay drops the event, even at the point where the tap got through before.
  relay->target = nullptr;
  Tap(kCentre);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventPermeateTest, RelayAndButtonComeFromATemplateWithTheTargetInTheCopy) {
  testsupport::ScopedTempDir dir;
  // The assets path and the template cache are shared by the whole process, so the path is
  // redirected and older entries are dropped before anything is loaded.
  platform::Files::SetAssetsPath(dir.path() / "assets");
  platform::Resources::ClearCache();
  // The template names its components as text, so their types have to be registered before it is
  // loaded.
  platform::RegisterUiComponents();
  frame::RegisterAudioComponents();
  dir.Write("assets/ui/Mask.json", R"({"name": "Mask", "rect": true,
    "components": [{"type": "EventPermeate", "fields": {"target": {"ref": "Hole"}}}],
    "children": [{"name": "Hole", "components": [
      {"type": "ButtonCustom", "fields": {"isOpenClickScale": true, "pressScale": [0.5, 0.5, 0.5],
                                          "scaleTime": 0.1}}]}]})");
  const GameObject* tmpl = platform::Resources::LoadTemplate("ui/Mask");
  ASSERT_NE(tmpl, nullptr);
  GameObject* copy = platform::Instantiate(*tmpl, &canvasGo->transform());
  GameObject& hole = copy->transform().Find("Hole")->gameObject();
  // The reference to Hole must lead to the copy's own child and not to the template's, or the
  // copied relay would feed an object outside the canvas.
  EXPECT_EQ(copy->GetComponent<EventPermeate>()->target.Get(), &hole);
  auto* button = hole.GetComponent<ButtonCustom>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isOpenClickScale);
  EXPECT_FLOAT_EQ(button->pressScale.x, 0.5f);
  EXPECT_FLOAT_EQ(button->scaleTime, 0.1f);
  // Forgets the template that came from the temporary folder and restores the path for the tests
  // that follow.
  platform::Resources::ClearCache();
  platform::Files::SetAssetsPath("assets");
}

class ButtonAudioTest : public ButtonsTest {
 protected:
  audiotest::AudioWorld world{engine, *host};
};

TEST_F(ButtonAudioTest, PlaysTheClickThroughTheGameSoundSwitch) {
  world.library.AddClip(std::string(frame::ButtonAudio::kClickSound), 0.1);
  bool soundOn = true;
  // The port calls this lambda for each decision, so changing the local variable below flips the
  // switch without setting the port again.
  frame::ports::SoundOn.Set([&] { return soundOn; });
  platform::Image* image = MakeImage("button", kCentre, {200, 100});
  image->gameObject().AddComponent<frame::ButtonAudio>();
  Tap(kCentre);
  // Ends the test here on a wrong count, since the next line indexes the first record.
  ASSERT_EQ(world.mixer.History().size(), 1u);
  EXPECT_EQ(world.mixer.History()[0].clipName, frame::ButtonAudio::kClickSound);
  soundOn = false;
  Tap(kCentre);
  EXPECT_EQ(world.mixer.History().size(), 1u);
}

}  // namespace
