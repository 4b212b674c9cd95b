#pragma once
// A fresh engine with input and the UI installed, a 1080 x 1920 screen and an overlay canvas at
// scale 1 with a raycaster, plus helpers to build rectangles and send pointer input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_install.h"
#include "platform/render/render.h"
#include "platform/system/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace uitest {

using namespace platform;

class UiTest : public testsupport::EngineTest {
 protected:
  UiTest() {
    InstallInput(engine);
    Ui::Install(engine);
    GameObject* es = GameObject::Create("EventSystem");
    events = es->AddComponent<EventSystem>();
    canvasGo = GameObject::Create("Canvas", nullptr, true);
    canvas = canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    raycaster = canvasGo->AddComponent<GraphicRaycaster>();
    Step();
  }

  // A rectangle under `parent` (the canvas when null), anchored at the parent's centre unless
  // anchors are given.
  static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                                 Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f}) {
    GameObject* g = GameObject::Create(name, parent, true);
    RectTransform* rt = g->rectTransform();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  RectTransform* MakeRect(const std::string& name, Vector2 pos, Vector2 size) {
    return MakeRect(name, &canvasGo->transform(), pos, size);
  }
  // An image at screen position `centre` (the canvas is screen-sized at scale 1).
  Image* MakeImage(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
    Vector2 pos = parent ? centre : centre - Vector2{540, 960};
    RectTransform* rt = MakeRect(name, parent ? parent : &canvasGo->transform(), pos, size);
    return rt->gameObject().AddComponent<Image>();
  }

  void Down(Vector2 p, int id = -1) {
    Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, id, p));
  }
  void Move(Vector2 p, int id = -1) {
    Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerMove, id, p));
  }
  void Up(Vector2 p, int id = -1) { Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerUp, id, p)); }
  void Tap(Vector2 p, int id = -1) {
    Down(p, id);
    Up(p, id);
    Step();
  }

  std::vector<std::string> HitNames(Vector2 p) {
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(p, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name());
    return names;
  }

  bool HitNamesEmpty() { return HitNames({540, 960}).empty(); }
  std::vector<std::string> HitNamesAt(Vector2 p) { return HitNames(p); }

  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  EventSystem* events = nullptr;
};

// Records every pointer event it gets as "<object>:<event>" into a shared log.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }

 private:
  void Add(const std::string& what) {
    if (log) log->push_back(name() + ":" + what);
  }
};

}  // namespace uitest
