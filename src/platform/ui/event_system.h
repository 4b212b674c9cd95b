#pragma once
// The event system: ray casts of all UI objects under a point, pointer events to handler
// components, selection, and the event trigger.
//
// Delivery, as the engine the game was written for does it:
// - A pointer event goes to every enabled handler component on the first object, from the hit
//   object up the parent chain, that has one (ExecuteEvents::ExecuteHierarchy); or to one chosen
//   object only (ExecuteEvents::Execute).
// - Down goes up the chain to the first down handler; the pressed object is that one, or else the
//   first click handler up the chain. Up goes to the pressed object; click follows when the up
//   position's first click handler is the pressed object and no drag cancelled it.
// - A press that moves past pixelDragThreshold begins a drag on the first drag handler up the
//   chain; when that is not the pressed object the press gets up and its click is cancelled.
// - Enter and exit go to every object between the old and new hovered objects and their common
//   parent, re-evaluated every frame even when the pointer does not move. A touch enters before its
//   down and exits after its up; the mouse keeps hovering.
// The input hook feeds it from Input::FrameEvents() (see ui.h).
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/scene.h"
#include "platform/data/json.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_event.h"

namespace platform {

class EventSystem;

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  GameObject* selectedObject() const;

 private:
  bool used_ = false;
};

enum class InputButton { Left, Right, Middle };

class PointerEventData : public BaseEventData {
 public:
  int pointerId = -1;  // -1 the mouse, 0.. touches
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  float clickTime = 0;
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;     // the object that gets up and click
  Ref<GameObject> rawPointerPress;  // the object hit at down
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;
  std::vector<Ref<GameObject>> hovered;

  // The camera of the canvas under the pointer (null: overlay).
  Camera* enterEventCamera() const;
  Camera* pressEventCamera() const;
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

// Handler interfaces: a component implements the ones it wants.
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
#define PLATFORM_UI_HANDLER(Iface, Method, Data)     \
  class Iface : public virtual IEventSystemHandler { \
   public:                                           \
    virtual void Method(Data& eventData) = 0;        \
  };
PLATFORM_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
PLATFORM_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
PLATFORM_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
PLATFORM_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
PLATFORM_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
PLATFORM_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
PLATFORM_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
PLATFORM_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
PLATFORM_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
PLATFORM_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
PLATFORM_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
PLATFORM_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
PLATFORM_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
PLATFORM_UI_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
PLATFORM_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
PLATFORM_UI_HANDLER(ICancelHandler, OnCancel, BaseEventData)
#undef PLATFORM_UI_HANDLER

namespace ExecuteEvents {

// Enabled components of `go` implementing H, as handles (a handler may destroy others).
template <class H>
std::vector<Ref<Component>> Handlers(const GameObject& go) {
  std::vector<Ref<Component>> out;
  if (!go.IsAlive() || !go.activeInHierarchy()) return out;
  for (const auto& c : go.components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    if (dynamic_cast<H*>(c.get())) out.emplace_back(c.get());
  }
  return out;
}

template <class H>
bool CanHandleEvent(const GameObject* go) {
  if (!go || !go->IsAlive() || !go->activeInHierarchy()) return false;
  for (const auto& c : go->components()) {
    if (c->IsAlive() && c->enabled() && dynamic_cast<H*>(c.get())) return true;
  }
  return false;
}

// Calls `fn` on every handler of `target`; true when there was one. Exceptions are logged.
template <class H, class D>
bool Execute(GameObject* target, D& data, void (H::*fn)(D&)) {
  if (!target) return false;
  auto handlers = Handlers<H>(*target);
  for (const auto& ref : handlers) {
    Component* c = ref.Get();
    if (!c) continue;
    try {
      (dynamic_cast<H*>(c)->*fn)(data);
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
  return !handlers.empty();
}

// The first object from `root` up the parent chain with a handler for H.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
  for (GameObject* g = root; g; g = g->parent()) {
    if (CanHandleEvent<H>(g)) return g;
  }
  return nullptr;
}

// Executes on the first object up the chain that handles H; returns it, or null.
template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*fn)(D&)) {
  GameObject* target = GetEventHandler<H>(root);
  if (target) Execute<H>(target, data, fn);
  return target;
}

// The handler functions by name, to pass an event on with Execute(target, data, pointerClickHandler).
inline constexpr auto pointerEnterHandler = &IPointerEnterHandler::OnPointerEnter;
inline constexpr auto pointerExitHandler = &IPointerExitHandler::OnPointerExit;
inline constexpr auto pointerDownHandler = &IPointerDownHandler::OnPointerDown;
inline constexpr auto pointerUpHandler = &IPointerUpHandler::OnPointerUp;
inline constexpr auto pointerClickHandler = &IPointerClickHandler::OnPointerClick;
inline constexpr auto initializePotentialDrag = &IInitializePotentialDragHandler::OnInitializePotentialDrag;
inline constexpr auto beginDragHandler = &IBeginDragHandler::OnBeginDrag;
inline constexpr auto dragHandler = &IDragHandler::OnDrag;
inline constexpr auto endDragHandler = &IEndDragHandler::OnEndDrag;
inline constexpr auto dropHandler = &IDropHandler::OnDrop;
inline constexpr auto scrollHandler = &IScrollHandler::OnScroll;
inline constexpr auto selectHandler = &ISelectHandler::OnSelect;
inline constexpr auto deselectHandler = &IDeselectHandler::OnDeselect;
inline constexpr auto updateSelectedHandler = &IUpdateSelectedHandler::OnUpdateSelected;
inline constexpr auto submitHandler = &ISubmitHandler::OnSubmit;
inline constexpr auto cancelHandler = &ICancelHandler::OnCancel;

}  // namespace ExecuteEvents

class EventSystem : public Component {
 public:
  EventSystem() = default;
  // Pointer state is per instance: a copied event system starts fresh.
  EventSystem(const EventSystem& o)
      : Component(o), pixelDragThreshold(o.pixelDragThreshold), doubleClickTime(o.doubleClickTime) {}
  int pixelDragThreshold = 10;
  // The time window for counting a second click as a double click.
  float doubleClickTime = 0.3f;

  // The most recently enabled event system, or null.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* go);
  bool alreadySelecting() const { return selecting_; }

  // Every UI object under the point, topmost first.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
  static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
  // True when the pointer (-1 the mouse) is over a UI object as of the last processed frame.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // True when a ray cast at the point hits a UI object now.
  static bool IsPointerOverUI(Vector2 screenPoint);

  // Pointer input, one event at a time (the input hook calls these).
  void PointerDown(int pointerId, Vector2 position);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(int pointerId, Vector2 position);
  // Re-evaluates enter/exit for pointers that did not move this frame; sends update-selected.
  void EndFrame();
  // Processes this frame's Input::FrameEvents(), then EndFrame.
  void Process();

  PointerEventData* GetPointerData(int pointerId);

  void OnEnable() override;
  void OnDisable() override;

 private:
  PointerEventData& Data(int pointerId);
  // The pointer's data moved to `position` (delta from its last place), cleared and ray cast.
  PointerEventData& Track(int pointerId, Vector2 position);
  void Raycast(PointerEventData& d);
  void HandleEnterExit(PointerEventData& d, GameObject* newEnter);
  void ProcessPress(PointerEventData& d);
  void ProcessRelease(PointerEventData& d);
  void ProcessDrag(PointerEventData& d);

  std::map<int, std::unique_ptr<PointerEventData>> pointers_;
  std::map<int, std::int64_t> touchedFrame_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
};

enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  Drag,
  Drop,
  Scroll,
  UpdateSelected,
  Select,
  Deselect,
  Move,
  InitializePotentialDrag,
  BeginDrag,
  EndDrag,
  Submit,
  Cancel
};

BG_ENUM(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll,
        UpdateSelected, Select, Deselect, Move, InitializePotentialDrag, BeginDrag, EndDrag, Submit, Cancel)

// Maps each event kind to listeners. It handles every kind, so it stops the search up the chain.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UiEvent<BaseEventData&> callback;
  };
  std::vector<Entry> triggers;

  // Adds a listener to the entry for `type`, making the entry when missing.
  ActionToken AddListener(EventTriggerType type, std::function<void(BaseEventData&)> fn);

  void OnPointerEnter(PointerEventData& d) override { Fire(EventTriggerType::PointerEnter, d); }
  void OnPointerExit(PointerEventData& d) override { Fire(EventTriggerType::PointerExit, d); }
  void OnPointerDown(PointerEventData& d) override { Fire(EventTriggerType::PointerDown, d); }
  void OnPointerUp(PointerEventData& d) override { Fire(EventTriggerType::PointerUp, d); }
  void OnPointerClick(PointerEventData& d) override { Fire(EventTriggerType::PointerClick, d); }
  void OnInitializePotentialDrag(PointerEventData& d) override {
    Fire(EventTriggerType::InitializePotentialDrag, d);
  }
  void OnBeginDrag(PointerEventData& d) override { Fire(EventTriggerType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Fire(EventTriggerType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Fire(EventTriggerType::EndDrag, d); }
  void OnDrop(PointerEventData& d) override { Fire(EventTriggerType::Drop, d); }
  void OnScroll(PointerEventData& d) override { Fire(EventTriggerType::Scroll, d); }
  void OnSelect(BaseEventData& d) override { Fire(EventTriggerType::Select, d); }
  void OnDeselect(BaseEventData& d) override { Fire(EventTriggerType::Deselect, d); }
  void OnUpdateSelected(BaseEventData& d) override { Fire(EventTriggerType::UpdateSelected, d); }
  void OnSubmit(BaseEventData& d) override { Fire(EventTriggerType::Submit, d); }
  void OnCancel(BaseEventData& d) override { Fire(EventTriggerType::Cancel, d); }

 private:
  void Fire(EventTriggerType type, BaseEventData& d);
};

}  // namespace platform
