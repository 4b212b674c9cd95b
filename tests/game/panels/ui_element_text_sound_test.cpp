/*
 * Exercises the text and click-sound sides of UIElement on live scene objects. The text tests
 * register a key, overwrite the text and switch the language to see which of the two wins. The
 * sound tests invoke a button's click event directly and count the tap clips that reach the
 * mixer's history, so that history is cleared before counting starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/audio/au_manager.h"
#include "frame/audio/audio_support.h"
#include "frame/locale/locale_support.h"
#include "game/panels/ui_element.h"
#include "panels_fixture.h"
#include "platform/ui/graphic.h"

using namespace platform;
using frame::AuManager;
using frame::kNoneMarker;
using frame::Localization;
using game::UIElement;

namespace {

class UIElementTextTest : public localetest::LocaleTest {
 protected:
  UIElementTextTest() {
    // The sheet is written first so that its texts exist by the time the locale is initialised.
    WriteSheet();
    Localization::initLocale(kNoneMarker);
  }
  Text* MakeText() { return GameObject::Create("t", nullptr, true)->AddComponent<Text>(); }
};

TEST_F(UIElementTextTest, SetTextWithUnregisterKeepsItThroughALanguageChange) {
  struct Case {
    bool unreg;
    const char* expected;  // after the switch to chinese
  } cases[] = {{false, "你好"}, {true, "mine"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unreg);
    // The previous pass ended in chinese, so each pass goes back to english before it registers.
    Localization::setLanguage("english");
    Text* txt = MakeText();
    UIElement el(nullptr, &txt->gameObject(), "t");
    el.RegText("greet");
    EXPECT_EQ(txt->text(), "Hello");
    // With false the registration survives the overwrite, and the switch to chinese replaces
    // "mine" with the translation. With true the registration is dropped and "mine" stays.
    el.SetText("mine", c.unreg);
    EXPECT_EQ(txt->text(), "mine");
    Localization::setLanguage("chinese");
    EXPECT_EQ(txt->text(), c.expected);
  }
}

TEST_F(UIElementTextTest, RegTextFillsPlaceholdersAndNumbersUseTheirPlainText) {
  Text* txt = MakeText();
  UIElement el(nullptr, &txt->gameObject(), "t");
  el.RegText("pair", "a", "b");
  EXPECT_EQ(txt->text(), "a then b; a and b");
  el.SetText(5);
  EXPECT_EQ(txt->text(), "5");
  el.SetText(2.5f);
  EXPECT_EQ(txt->text(), "2.5");
  // nothing to register on an object without text, or on an empty handle, and no warning
  logs.Clear();
  UIElement(nullptr, GameObject::Create("plain"), "plain").RegText("greet");
  UIElement(nullptr, nullptr, "none").RegText("greet");
  EXPECT_EQ(logs.Count(LogType::Warning), 0u);
}

class UIElementSoundTest : public panelstest::PanelsTest {
 protected:
  UIElementSoundTest() {
    world.library.AddClip("sounds/tap", 0.1);
    au = GameObject::Create("audio")->AddComponent<AuManager>();
    au->musicSource = GameObject::Create("music")->AddComponent<AudioSource>();
    Step(60);  // started, and past time 0 for the double clicks
    world.mixer.ClearHistory();
  }
  int Taps() const {
    int n = 0;
    for (const auto& r : world.mixer.History()) n += r.clipName == "sounds/tap" ? 1 : 0;
    return n;
  }

  audiotest::AudioWorld world{engine, *host};
  AuManager* au = nullptr;
};

TEST_F(UIElementSoundTest, ClicksPlayTheTapSoundUnlessNoSound) {
  // The four combinations show that noSound alone decides the tap: silent gives 1 tap without it
  // and 0 with it. The handler runs once in every case.
  struct Case {
    bool noSound;
    bool silent;
    int taps;
  } cases[] = {{false, false, 1}, {true, false, 0}, {false, true, 1}, {true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "noSound " << c.noSound << " silent " << c.silent);
    Button* btn = MakeButton("b");
    int runs = 0;
    UIElement(nullptr, &btn->gameObject(), "b").OnClick([&] { ++runs; }, false, c.silent, c.noSound);
    // Cleared right before the click, so the count covers this click and not the earlier passes.
    world.mixer.ClearHistory();
    btn->onClick.Invoke();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Taps(), c.taps);
    Destroy(&btn->gameObject());
    Step();
  }
}

TEST_F(UIElementSoundTest, DoubleClickSoundsOnlyWithTheHandler) {
  Button* btn = MakeButton("b");
  int runs = 0;
  UIElement(nullptr, &btn->gameObject(), "b").OnDoubleClick([&] { ++runs; });
  btn->onClick.Invoke();
  EXPECT_EQ(Taps(), 0);  // a first click is silent
  // 12 frames is 0.2 s at 60 frames a second, close enough for the second click to complete the
  // pair.
  Step(12);
  btn->onClick.Invoke();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Taps(), 1);
  Step(40);  // too late for a double click
  btn->onClick.Invoke();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Taps(), 1);
}

}  // namespace
