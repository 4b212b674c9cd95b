#pragma once
// The UI canvas found at start-up and conversions between world, screen and canvas positions.
// The main camera draws the world; the UI camera (the canvas's camera) draws the canvas.
//
// Init warns once for a missing canvas and once for a canvas without a camera. A conversion that
// has no canvas (or, where it needs one, no main camera) logs an error and gives the zero vector
// (false for the hit test).
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace platform {
class Camera;
class Canvas;
class EventSystem;
class GraphicRaycaster;
}  // namespace platform

namespace frame {

class UICoord {
 public:
  static constexpr std::string_view kCanvasName = "Canvas";
  static constexpr std::string_view kEventSystemName = "EventSystem";

  static void Init();

  static platform::RectTransform* CanvasTrans();
  static platform::Camera* UICamera();
  static platform::Canvas* GetCanvas();
  static platform::EventSystem* GetEventSystem();

  // World position to a point local to the canvas (through the main camera, then the UI camera).
  static platform::Vector2 World2Canvas(platform::Vector3 posG);
  // World position to the world point on the canvas plane under the same screen point.
  static platform::Vector3 World2CanvasG(platform::Vector3 posG);
  static platform::Vector2 World2CanvasWithUIParent(platform::Vector3 posG,
                                                    const platform::RectTransform& uiParent);
  // World position on the canvas to canvas-local, and back.
  static platform::Vector2 CanvasG2L(platform::Vector3 posG);
  static platform::Vector3 CanvasL2G(platform::Vector3 posL);
  // A world length along x in canvas units.
  static float CanvasSizeG2L(float len);
  static platform::Vector2 GetMouseCanvasPosition();
  static platform::Vector2 GetMouseLocalPosition(const platform::RectTransform& trans);
  // Whether the pointer is over a UI element of the canvas (or of the extra hit tester).
  static bool CheckGuiRaycastObjects(const platform::GraphicRaycaster* pGraphicRaycaster = nullptr);
  // The main camera's viewport position, x and y from 0 to 1 across the view.
  static platform::Vector2 World2Viewport(platform::Vector3 worldPosition);
};

}  // namespace frame
