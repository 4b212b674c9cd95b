#pragma once
// Canvases, their scaler and raycaster, canvas groups and the safe area.
//
// A root canvas in overlay mode (or camera mode without a camera) sizes its rectangle to the screen
// divided by its scale factor and scales it back up, so its world space is screen pixels. In camera
// mode the canvas stands planeDistance in front of its camera and fills the camera's view (its
// viewport rectangle, scaled from that rectangle's size). Nested canvases are laid out like any
// child; with overrideSorting they carry their own sorting layer and order, else they draw as part
// of their parent canvas.
//
// Draw order and hit order follow one rule (SortKey in render.h): overlay canvases above camera
// canvases, then sorting-layer position, then sorting order, then hierarchy order.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/data/json.h"

namespace platform {

class Camera;
class Canvas;
class GraphicRaycaster;
class PointerEventData;

// One object under a screen point, as the ray cast of all UI objects reports it.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<GraphicRaycaster> module;  // the raycaster that hit it
  float distance = 0;            // along the camera's view; 0 for overlays
  int index = 0;                 // position in the sorted hit list
  int depth = 0;                 // hierarchy draw order within its root canvas
  int sortingLayer = 0;          // position of the sorting layer in the project table
  int sortingOrder = 0;
  bool overlay = true;
  float cameraDepth = 0;
  Vector3 worldPosition;
  Vector2 screenPosition;

  bool isValid() const { return static_cast<bool>(gameObject); }
  GameObject* object() const { return gameObject.Get(); }
};

// Topmost first: overlays above camera canvases, then camera depth, then layer, order and depth.
bool RaycastHitsBefore(const RaycastResult& a, const RaycastResult& b);

// Base of the UI components; the flags let the scene walk find them without a cast per kind.
class UIBehaviour : public Component {
 public:
  enum Kind : unsigned {
    kGraphic = 1,
    kCanvas = 2,
    kCanvasGroup = 4,
    kMask = 8,
    kRectMask = 16,
    kRaycaster = 32,
    kMeshEffect = 64,
  };
  virtual unsigned uiKind() const { return 0; }
  RectTransform* rectTransform() const { return gameObject().rectTransform(); }
  // The component as a UI behaviour, or null; a per-type cache makes this cheaper than a
  // dynamic_cast in the per-frame walks.
  static UIBehaviour* From(Component* c);
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
BG_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class Canvas : public UIBehaviour {
 public:
  unsigned uiKind() const override { return kCanvas; }

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;  // camera mode; null draws as an overlay
  float planeDistance = 100.0f;
  bool overrideSorting = false;  // nested canvases only
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  float referencePixelsPerUnit = 100.0f;

  bool isRootCanvas() const;
  // The outermost enabled canvas above (or this one).
  Canvas* rootCanvas() const;
  // Root canvases use their own value; nested ones the root's.
  float scaleFactor() const;
  void SetScaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1.0f; }
  // True when this canvas draws in screen pixels (overlay, or camera mode without camera).
  bool isOverlay() const;
  // The camera hits and drawing go through; null for overlays.
  Camera* eventCamera() const;
  // Sorting used by this canvas's graphics: its own when root or overriding, else the parent's.
  const Canvas& sortingCanvas() const;
  int sortingLayerIndex() const;

  // Sizes and places a root canvas for the current screen (after its scaler, when it has one).
  // Runs each frame before input and layout, and when the canvas becomes enabled.
  void UpdateRootRect();

  // Enabled canvases in active objects, in enable order.
  static std::vector<Canvas*> AllEnabled();
  // Every root canvas; also refreshes their rectangles.
  static std::vector<Canvas*> Roots();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1.0f;
  mutable std::string cachedLayerName_;
  mutable int cachedLayerIndex_ = -1;
  mutable std::size_t cachedTableSize_ = 0;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
BG_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
BG_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

// Scales a root canvas from a design resolution to the screen.
class CanvasScaler : public UIBehaviour {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0 follows the width, 1 the height, between blends (log scale)
  // Camera canvases: on a screen narrower than the reference the camera draws into a band of the
  // reference's shape across the middle (empty bars above and below), so the reference width always
  // shows. With matchWidthOrHeight 1 the canvas's world scale then never depends on the screen.
  bool letterbox = false;

  // The camera's viewport for a screen of this size: the middle band when letterboxing applies,
  // else the whole screen.
  Rect LetterboxViewport(float screenWidth, float screenHeight) const;

  // The scale for a screen of this size.
  float ComputeScale(float screenWidth, float screenHeight) const;
};

// Hits a canvas's graphics. A graphic is hit only through the raycaster of its nearest enabled
// canvas; a nested canvas without one takes no hits.
class GraphicRaycaster : public UIBehaviour {
 public:
  unsigned uiKind() const override { return kRaycaster; }
  bool ignoreReversedGraphics = true;  // kept for templates; the flat scene has no reversed graphics

  Canvas* canvas() const { return GetComponent<Canvas>(); }
  Camera* eventCamera() const;
  // Appends the hits of this raycaster's canvas under the point (unsorted).
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const;
  // Enabled raycasters in active objects.
  static std::vector<GraphicRaycaster*> AllEnabled();

  void OnEnable() override;
  void OnDisable() override;
};

// Alpha multiplied through its subtree, and the interactable / blocks-raycasts switches.
class CanvasGroup : public UIBehaviour {
 public:
  unsigned uiKind() const override { return kCanvasGroup; }
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// The part of the screen not covered by notches and bars, in screen pixels: the screen's safe area
// (Screen::SafeArea), the whole screen until set.
namespace SafeArea {
Rect Get();
void Set(Rect area);
void Reset();
}  // namespace SafeArea

}  // namespace platform
