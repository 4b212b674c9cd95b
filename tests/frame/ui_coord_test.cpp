/*
 * Checks the conversions between world, canvas, viewport and pointer positions against numbers
 * worked out by hand from two cameras of known size. Each test builds its canvas, calls Init to
 * let the static UICoord state find it, and then converts. The canvas is made before Init because
 * Init looks it up, and a later Init replaces what an earlier one found. Pointer tests push an
 * input event and advance a frame before they read the position. The last test takes away the
 * canvas, the UI camera and the main camera in turn, and expects zero results with a counted log
 * line.
 */
#include <gtest/gtest.h>

#include "frame/game_log.h"
#include "frame/ui_coord.h"
#include "platform/input/input.h"
#include "platform/input/input_install.h"
#include "platform/render/camera.h"
#include "platform/system/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

using namespace platform;
using frame::UICoord;

namespace {

// A 1080 x 1920 screen. The main camera at (0, 0, -10) sees 10.8 x 19.2 units: 100 px a unit. The
// UI camera at (100, 0, -10) sees 21.6 x 38.4 units; the canvas stands 100 in front of it, at
// (100, 0, 90), scaled 0.02 (a canvas unit is a screen pixel).
class UICoordTest : public testsupport::EngineTest {
 protected:
  UICoordTest() {
    Screen::SetSize(1080, 1920);
    InstallInput(engine);
    GameObject* mainGo = GameObject::Create("Main Camera");
    mainGo->SetTag("MainCamera");
    mainGo->transform().SetPosition({0, 0, -10});
    mainCamera = mainGo->AddComponent<Camera>();
    mainCamera->orthographicSize = 9.6f;
  }

  // The camera object is created either way, but without withCamera the canvas is not linked to it
  // and keeps its default render mode. The root rect is updated here so that a test can convert at
  // once, without stepping a frame first.
  Canvas* MakeCanvas(bool withCamera) {
    GameObject* camGo = GameObject::Create("UI Camera");
    camGo->transform().SetPosition({100, 0, -10});
    auto* uiCam = camGo->AddComponent<Camera>();
    uiCam->orthographicSize = 19.2f;
    GameObject* go = GameObject::Create("Canvas", nullptr, true);
    auto* canvas = go->AddComponent<Canvas>();
    go->AddComponent<GraphicRaycaster>();
    if (withCamera) {
      canvas->renderMode = RenderMode::ScreenSpaceCamera;
      canvas->worldCamera = uiCam;
    }
    canvas->UpdateRootRect();
    return canvas;
  }

  // Takes screen pixels from the bottom-left corner. The event is only queued by Push; the Step
  // lets the input system and the UI see it.
  void PointerAt(Vector2 p) {
    Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerMove, -1, p));
    Step();
  }

  // Finds game log warnings, which are recorded with the plain Log type. The opening must stand at
  // index 0, so a message that merely quotes it further on is not counted.
  static std::size_t WarningLines(const LogCapture& logs, std::string_view text) {
    std::size_t n = 0;
    for (const auto& r : logs.Records()) {
      if (r.type == LogType::Log && r.message.find(frame::GameLog::kWarningOpening) == 0 &&
          r.message.find(text) != std::string::npos)
        ++n;
    }
    return n;
  }

  Camera* mainCamera = nullptr;
};

// The wider tolerance suits canvas values, which run to hundreds of units; world positions use the
// tighter overload below.
void ExpectNear(Vector2 got, Vector2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-2) << "x";
  EXPECT_NEAR(got.y, want.y, 1e-2) << "y";
}
void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << "x";
  EXPECT_NEAR(got.y, want.y, 1e-3) << "y";
  EXPECT_NEAR(got.z, want.z, 1e-3) << "z";
}

TEST_F(UICoordTest, ConversionsMatchHandComputedCameras) {
  Canvas* canvas = MakeCanvas(true);
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  UICoord::Init();
  EXPECT_EQ(UICoord::GetCanvas(), canvas);
  EXPECT_EQ(UICoord::CanvasTrans(), canvas->rectTransform());
  EXPECT_EQ(UICoord::UICamera(), canvas->worldCamera.Get());
  EXPECT_NE(UICoord::GetEventSystem(), nullptr);
  EXPECT_TRUE(logs.Records().empty());

  struct Case {
    const char* name;
    Vector3 world;
    Vector2 canvasLocal;
    Vector3 onCanvas;
    Vector2 viewport;
  };
  // The second row traced: at 100 px a unit, (2.7, -4.8) is (270, -480) from the screen centre.
  // Scaled by 0.02 that is (5.4, -9.6), and the canvas at x = 100 makes it (105.4, -9.6, 90). In
  // the viewport it is 0.5 + 2.7 / 10.8 = 0.75 and 0.5 - 4.8 / 19.2 = 0.25.
  const Case cases[] = {
      {"screen centre to canvas centre", {0, 0, 0}, {0, 0}, {100, 0, 90}, {0.5f, 0.5f}},
      {"a point right and below", {2.7f, -4.8f, 0}, {270, -480}, {105.4f, -9.6f, 90}, {0.75f, 0.25f}},
      {"the bottom-left corner", {-5.4f, -9.6f, 0}, {-540, -960}, {89.2f, -19.2f, 90}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(UICoord::World2Canvas(c.world), c.canvasLocal);
    ExpectNear(UICoord::World2CanvasG(c.world), c.onCanvas);
    ExpectNear(UICoord::CanvasG2L(c.onCanvas), c.canvasLocal);
    ExpectNear(UICoord::CanvasL2G(c.canvasLocal), c.onCanvas);
    ExpectNear(UICoord::World2Viewport(c.world), c.viewport);
  }
  EXPECT_EQ(UICoord::CanvasSizeG2L(0), 0.0f);
  // One world unit divided by the canvas scale of 0.02 gives 50 canvas units.
  EXPECT_NEAR(UICoord::CanvasSizeG2L(1.0f), 50.0f, 1e-2);

  GameObject* panel = GameObject::Create("Panel", &canvas->transform(), true);
  panel->rectTransform()->anchoredPosition = {100, 100};
  // The world origin falls on the canvas centre, which lies 100 left of and 100 below the panel.
  ExpectNear(UICoord::World2CanvasWithUIParent({0, 0, 0}, *panel->rectTransform()), {-100, -100});

  PointerAt({810, 480});
  // The canvas origin is the screen centre, so (810 - 540, 480 - 960) = (270, -480); the panel's
  // offset of (100, 100) then takes it to (170, -580).
  ExpectNear(UICoord::GetMouseCanvasPosition(), {270, -480});
  ExpectNear(UICoord::GetMouseLocalPosition(*panel->rectTransform()), {170, -580});
  EXPECT_EQ(logs.Count(LogType::Error), 0u);
}

TEST_F(UICoordTest, PointerOverUIThroughTheCanvasOrAnExtraHitTester) {
  Canvas* canvas = MakeCanvas(true);
  GameObject* button = GameObject::Create("Button", &canvas->transform(), true);
  button->rectTransform()->sizeDelta = {200, 200};
  button->AddComponent<Image>();
  UICoord::Init();

  // An overlay canvas with an image in the bottom-left corner.
  GameObject* overlayGo = GameObject::Create("Overlay", nullptr, true);
  // Made after Init, so the canvas already found by UICoord stays the one tested by default.
  overlayGo->AddComponent<Canvas>();
  auto* extra = overlayGo->AddComponent<GraphicRaycaster>();
  GameObject* corner = GameObject::Create("Corner", &overlayGo->transform(), true);
  RectTransform* rt = corner->rectTransform();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = {50, 50};
  Step();

  // The screen centre, inside the button, which spans 440 to 640 across.
  PointerAt({540, 960});
  EXPECT_TRUE(UICoord::CheckGuiRaycastObjects());
  PointerAt({50, 50});
  EXPECT_FALSE(UICoord::CheckGuiRaycastObjects());
  EXPECT_FALSE(UICoord::CheckGuiRaycastObjects(extra));  // nothing to hit yet
  corner->AddComponent<Image>();
  Step();
  EXPECT_TRUE(UICoord::CheckGuiRaycastObjects(extra));
}

TEST_F(UICoordTest, InitWarnsOnceForAMissingCanvasOrCameraAndConversionsStaySafe) {
  UICoord::Init();
  // A missing canvas is reported alone, without a second line about its camera.
  EXPECT_EQ(WarningLines(logs, "no canvas"), 1u);
  EXPECT_EQ(WarningLines(logs, "no camera"), 0u);
  EXPECT_EQ(logs.Count(LogType::Warning), 0u);  // the game log writes warnings as information

  logs.Clear();
  EXPECT_EQ(UICoord::World2Canvas({1, 1, 0}), Vector2::zero());
  EXPECT_EQ(UICoord::World2CanvasG({1, 1, 0}), Vector3::zero());
  EXPECT_EQ(UICoord::CanvasG2L({1, 1, 0}), Vector2::zero());
  EXPECT_EQ(UICoord::CanvasL2G({1, 1, 0}), Vector3::zero());
  EXPECT_EQ(UICoord::CanvasSizeG2L(3), 0.0f);
  EXPECT_EQ(UICoord::GetMouseCanvasPosition(), Vector2::zero());
  EXPECT_FALSE(UICoord::CheckGuiRaycastObjects());
  // One error for each of the seven calls above.
  EXPECT_EQ(logs.Count(LogType::Error), 7u);

  // A canvas without a camera: one warning; it draws as an overlay, so its space is screen pixels.
  logs.Clear();
  MakeCanvas(false);
  UICoord::Init();
  EXPECT_EQ(WarningLines(logs, "no camera"), 1u);
  EXPECT_EQ(WarningLines(logs, "no canvas"), 0u);
  ExpectNear(UICoord::World2Canvas({0, 0, 0}), {0, 0});
  // In overlay space the point is in pixels from the bottom-left: 540 + 270 and 960 - 480.
  ExpectNear(UICoord::World2CanvasG({2.7f, -4.8f, 0}), {810, 480, 0});

  // Without a main camera the world conversions fail safely.
  logs.Clear();
  // Destroyed immediately, so the camera is gone for the calls below without a step. The canvas is
  // still there, which leaves the main camera as the cause of both errors.
  DestroyImmediate(&mainCamera->gameObject());
  EXPECT_EQ(UICoord::World2Canvas({1, 1, 0}), Vector2::zero());
  EXPECT_EQ(UICoord::World2Viewport({1, 1, 0}), Vector2::zero());
  EXPECT_EQ(logs.Count(LogType::Error), 2u);
}

}  // namespace
