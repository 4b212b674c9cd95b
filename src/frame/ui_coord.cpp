/*
 * Looks up the UI canvas and the event system by object name, keeps handles to them in one shared
 * state and answers position conversions from it. A world point goes through the main camera to a
 * screen point, then through the canvas's camera onto a rectangle; a mouse position joins at the
 * second step. Init has to run before the conversions that use the canvas, and again once the
 * canvas is replaced, since nothing else fills the handles.
 */
#include "frame/ui_coord.h"

#include <vector>

#include "frame/game_log.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_util.h"

namespace frame {

namespace {

// The handles own nothing: once the scene object behind one is destroyed it reads as null, so the
// getters return null instead of a dangling pointer.
struct State {
  platform::Ref<platform::Canvas> canvas;
  platform::Ref<platform::RectTransform> canvasTrans;
  platform::Ref<platform::Camera> uiCamera;
  platform::Ref<platform::GraphicRaycaster> raycaster;
  platform::Ref<platform::EventSystem> eventSystem;
  platform::Vector2 scratch;  // y stays 0
};

State& S() {
  static State state;
  return state;
}

// The argument names the calling conversion for the log. Callers turn a null result into a zero
// value.
platform::RectTransform* Canvas(std::string_view what) {
  platform::RectTransform* rt = S().canvasTrans.Get();
  if (!rt) platform::Log::Error("UICoord: no canvas for " + std::string(what) + "; Init found none");
  return rt;
}

platform::Camera* MainCamera(std::string_view what) {
  platform::Camera* cam = platform::Camera::main();
  if (!cam) platform::Log::Error("UICoord: no main camera for " + std::string(what));
  return cam;
}

}  // namespace

void UICoord::Init() {
  State& s = S();
  // Clearing first means that a repeated Init which finds nothing leaves null handles, not those
  // of an earlier canvas.
  s = State{};
  if (platform::GameObject* go = platform::GameObject::Find(kCanvasName)) {
    s.canvas = go->GetComponent<platform::Canvas>();
  }
  // Covers both a missing object and an object that carries no Canvas component.
  if (!s.canvas) {
    GameLog::LogWarning("UICoord: no canvas object named " + std::string(kCanvasName));
  } else {
    platform::Canvas& canvas = *s.canvas;
    s.canvasTrans = canvas.rectTransform();
    s.uiCamera = canvas.worldCamera;
    s.raycaster = canvas.GetComponent<platform::GraphicRaycaster>();
    if (!s.uiCamera) GameLog::LogWarning("UICoord: the canvas has no camera");
  }
  // Looked up independently of the canvas; a missing event system is not logged and shows only as
  // a null from GetEventSystem.
  if (platform::GameObject* go = platform::GameObject::Find(kEventSystemName)) {
    s.eventSystem = go->GetComponent<platform::EventSystem>();
  }
}

platform::RectTransform* UICoord::CanvasTrans() {
  return S().canvasTrans.Get();
}
platform::Camera* UICoord::UICamera() {
  return S().uiCamera.Get();
}
platform::Canvas* UICoord::GetCanvas() {
  return S().canvas.Get();
}
platform::EventSystem* UICoord::GetEventSystem() {
  return S().eventSystem.Get();
}

platform::Vector2 UICoord::World2Canvas(platform::Vector3 posG) {
  platform::RectTransform* rt = Canvas("World2Canvas");
  // The camera is looked up only when there is a canvas, so a missing canvas logs one error and
  // not two.
  platform::Camera* cam = rt ? MainCamera("World2Canvas") : nullptr;
  if (!cam) return {};
  return World2CanvasWithUIParent(posG, *rt);
}

platform::Vector3 UICoord::World2CanvasG(platform::Vector3 posG) {
  platform::RectTransform* rt = Canvas("World2CanvasG");
  platform::Camera* cam = rt ? MainCamera("World2CanvasG") : nullptr;
  if (!cam) return {};
  platform::Vector3 world;
  // Only x and y of the screen point are kept; the depth of the result comes from the plane of the
  // canvas rectangle.
  platform::Vector2 screen = cam->WorldToScreenPoint(posG);
  if (!platform::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screen, UICamera(), world))
    return {};
  return world;
}

// The result is in the local space of uiParent, so it suits children of that rectangle and not of
// the canvas in general. No canvas check is made here, only one for the main camera.
platform::Vector2 UICoord::World2CanvasWithUIParent(platform::Vector3 posG,
                                                    const platform::RectTransform& uiParent) {
  platform::Camera* cam = MainCamera("World2CanvasWithUIParent");
  if (!cam) return {};
  platform::Vector2 local;
  platform::Vector2 screen = cam->WorldToScreenPoint(posG);
  if (!platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(uiParent, screen, UICamera(),
                                                                          local)) {
    return {};
  }
  return local;
}

platform::Vector2 UICoord::CanvasG2L(platform::Vector3 posG) {
  platform::RectTransform* rt = Canvas("CanvasG2L");
  if (!rt) return {};
  return rt->InverseTransformPoint(posG);
}

platform::Vector3 UICoord::CanvasL2G(platform::Vector3 posL) {
  platform::RectTransform* rt = Canvas("CanvasL2G");
  if (!rt) return {};
  return rt->TransformPoint(posL);
}

// Converts the points x = 0 and x = len and subtracts, so the canvas's own position cancels out.
// With a canvas at x = 5 and scale 0.01, a length of 2 gives -300 - (-500) = 200. A negative
// length gives a negative result on such a canvas.
float UICoord::CanvasSizeG2L(float len) {
  // Checked here so that a missing canvas is logged once under this name, not twice by the two
  // CanvasG2L calls.
  if (!Canvas("CanvasSizeG2L")) return 0;
  platform::Vector2& scratch = S().scratch;
  scratch.x = 0;
  const float a = CanvasG2L(scratch).x;
  scratch.x = len;
  const float b = CanvasG2L(scratch).x;
  return b - a;
}

platform::Vector2 UICoord::GetMouseCanvasPosition() {
  platform::RectTransform* rt = Canvas("GetMouseCanvasPosition");
  if (!rt) return {};
  return GetMouseLocalPosition(*rt);
}

// The mouse position is already a screen point, so no main camera is needed.
platform::Vector2 UICoord::GetMouseLocalPosition(const platform::RectTransform& trans) {
  platform::Vector2 local;
  if (!platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          trans, platform::Input::mousePosition(), UICamera(), local)) {
    return {};
  }
  return local;
}

// The canvas's own hit tester must exist even when an extra one is passed; the extra one is asked
// only after the canvas reports no hit.
bool UICoord::CheckGuiRaycastObjects(const platform::GraphicRaycaster* pGraphicRaycaster) {
  const platform::GraphicRaycaster* own = S().raycaster.Get();
  if (!own) {
    platform::Log::Error("UICoord: no canvas hit tester for CheckGuiRaycastObjects");
    return false;
  }
  const platform::Vector2 pointer = platform::Input::mousePosition();
  std::vector<platform::RaycastResult> hits;
  own->Raycast(pointer, hits);
  if (!hits.empty()) return true;
  if (!pGraphicRaycaster) return false;
  // The list is still empty at this point, so the final test reflects the extra hit tester alone.
  pGraphicRaycaster->Raycast(pointer, hits);
  return !hits.empty();
}

platform::Vector2 UICoord::World2Viewport(platform::Vector3 worldPosition) {
  platform::Camera* cam = MainCamera("World2Viewport");
  if (!cam) return {};
  return cam->WorldToViewportPoint(worldPosition);
}

}  // namespace frame
