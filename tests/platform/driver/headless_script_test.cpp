/*
 * Checks the text scripts that drive a run without a user: first the parser alone, then a
 * HeadlessDriver installed in the test engine and stepped frame by frame. Probe components record
 * the input and application events that reach them; other results are read from the log and from
 * files the script writes into a temporary folder. Stepping stops when the engine is asked to quit
 * or at a frame limit, so a stuck script ends in a failed check and not in a hang.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/driver/headless_script.h"
#include "platform/input/input.h"
#include "platform/input/input_install.h"
#include "platform/media/image_codec.h"
#include "platform/render/render_fixtures.h"
#include "platform/render/render_install.h"
#include "platform/render/sdl_window_backend.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

TEST(DriverScript, ParsesStepsAndRejectsBadLines) {
  ParsedScript ok = ParseScript(
      "# a comment\n\n  wait 3\ntap 10 20\ntype hello world\r\ndrag 0 0 100 0 5\nscreenshot "
      "out/a.png\nquit\n");
  ASSERT_TRUE(ok.ok()) << ok.error;
  ASSERT_EQ(ok.steps.size(), 6u);
  EXPECT_EQ(ok.steps[0].verb, "wait");
  EXPECT_EQ(ok.steps[0].line, 3);
  // The rest of the line is a single argument, spaces included, and the carriage return before the
  // newline is dropped.
  EXPECT_EQ(ok.steps[2].args, (std::vector<std::string>{"hello world"}));
  EXPECT_EQ(ok.steps[3].args.size(), 5u);

  struct Case {
    const char* text;
    const char* error;
  } bad[] = {{"jump 1", "line 1: unknown step 'jump'"},
             {"wait", "line 1: 'wait' takes 1 arguments"},
             {"wait 1\ntap 1", "line 2: 'tap' takes 2 arguments"},
             {"quit now", "line 1: 'quit' takes 0 arguments"}};
  for (const Case& c : bad) EXPECT_EQ(ParseScript(c.text).error, c.error) << c.text;
}

// Polls once per frame, as game code would, so a tap counts only if its edges are visible during
// Update.
class TapCounter : public Component {
 public:
  int downs = 0;
  int ups = 0;
  Vector2 last;
  std::string typed;
  void Update() override {
    if (Input::GetMouseButtonDown(0)) {
      ++downs;
      last = Input::mousePosition();
    }
    if (Input::GetMouseButtonUp(0)) ++ups;
    typed += Input::inputString();
  }
};

class DriverTest : public testsupport::EngineTest {
 protected:
  DriverTest() { InstallInput(engine); }

  void Run(HeadlessDriver& d, int maxFrames = 200) {
    d.Install(engine);
    for (int i = 0; i < maxFrames && !engine.QuitRequested(); ++i) Step();
  }
  testsupport::ScopedTempDir dir;
};

TEST_F(DriverTest, TapsOnceAtAPointAndAtAnObjectThenDumpsTheTree) {
  auto* counter = GameObject::Create("Counter")->AddComponent<TapCounter>();
  GameObject* button = GameObject::Create("Button", nullptr, true);
  button->rectTransform()->sizeDelta = {200, 100};
  button->transform().SetPosition({300, 400, 0});
  // An inactive child, to show that the dump lists it and marks it as such.
  GameObject::Create("Hidden", &button->transform())->SetActive(false);

  HeadlessDriver d(
      ParseScript("tap 10 20\nwait 2\ntap-object Button\ntype abc\nwait 1\ndump-tree tree.json\n"),
      dir.path());
  Run(d);
  EXPECT_TRUE(d.Finished());
  EXPECT_TRUE(d.Failures().empty());
  EXPECT_EQ(counter->downs, 2);
  EXPECT_EQ(counter->ups, 2);
  // The second tap lands on the object's centre, not at the first tap's point.
  EXPECT_EQ(counter->last, Vector2(300, 400));
  EXPECT_EQ(counter->typed, "abc");

  std::ifstream in(dir.path() / "tree.json");
  nlohmann::json tree = nlohmann::json::parse(in);
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[1]["name"], "Button");
  // Centre minus half the size: 300 - 200/2 = 200 and 400 - 100/2 = 350.
  EXPECT_EQ(tree[1]["rect"], nlohmann::json({200, 350, 200, 100}));
  EXPECT_EQ(tree[1]["children"][0]["active"], false);
}

TEST_F(DriverTest, MissingObjectIsAFailureAndTheScriptGoesOn) {
  HeadlessDriver d(ParseScript("tap-object Nowhere\nlog after\n"), dir.path());
  Run(d);
  ASSERT_EQ(d.Failures().size(), 1u);
  EXPECT_NE(d.Failures()[0].find("line 1"), std::string::npos);
  EXPECT_TRUE(logs.Contains("after"));
}

TEST_F(DriverTest, ScreenshotsOfTheWindowShowTheLastPresentedFrame) {
  // Must come before the window is created, because SDL reads the hint when it starts its video
  // driver.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  WindowOptions o;
  o.designWidth = 40;
  o.designHeight = 30;
  o.software = true;
  o.hidden = true;
  auto window = SdlWindowBackend::Create(o);
  if (!window) GTEST_SKIP() << "no offscreen video driver";
  InstallRenderer(engine, std::move(window));
  Renderer::SetClearColor(Color::white);
  Renderer::AddCollector([](RenderQueue& q) { q.Submit(rendertest::Quad({0, 0, 20, 10}, Color::red)); });
  HeadlessDriver d(ParseScript("wait 2\nscreenshot shot.png\n"), dir.path());
  Run(d);
  EXPECT_TRUE(d.Failures().empty()) << d.Failures().front();
  auto shot = LoadImageFile(dir.path() / "shot.png");
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  EXPECT_EQ(shot.Value().Width(), 40);
  // The quad covers x 0 to 20 and y 0 to 10, so (5, 5) is red while (30, 25) lies outside it and
  // shows the clear colour.
  EXPECT_TRUE(rendertest::Near(shot.Value().GetPixel(5, 5), {255, 0, 0, 255}));
  EXPECT_TRUE(rendertest::Near(shot.Value().GetPixel(30, 25), {255, 255, 255, 255}));
  Renderer::Reset();  // the renderer's backend is not process state: take the window down
}

class FocusProbe : public Component {
 public:
  std::vector<std::string> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

TEST_F(DriverTest, FocusChangesInTheirDocumentedOrder) {
  auto* probe = GameObject::Create("p")->AddComponent<FocusProbe>();
  HeadlessDriver d(ParseScript("focus lost\nwait 1\nfocus gained\n"), dir.path());
  Run(d);
  // The two changes mirror each other: blur comes before pause, and resume before focus.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

}  // namespace
