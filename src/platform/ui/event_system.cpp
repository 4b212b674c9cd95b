/*
 * Turns input events into calls on handler components. Process walks the frame's events;
 * PointerDown, PointerMove and PointerUp each go through Track, which updates that pointer's
 * stored data and ray casts, and then run the press, drag, release and hover steps on the result.
 * Those steps share one PointerEventData per pointer id, so a release relies on what the press
 * stored. EndFrame comes last and refreshes hover for pointers that had no event. Enabled systems
 * sit in one static list, from which current() picks.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace platform {

namespace detail {
void CollectRaycastResults(Vector2 screen, const GraphicRaycaster* only, std::vector<RaycastResult>& results);
}

namespace {

std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> r;
  return r;
}

// Finds the nearest object that is in both parent chains, counting a and b themselves: for a
// button and its own label it returns the button. Null means separate trees or a null argument,
// and callers then walk right up to the root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (GameObject* x = a; x; x = x->parent()) {
    for (GameObject* y = b; y; y = y->parent()) {
      if (x == y) return x;
    }
  }
  return nullptr;
}

// Unscaled, so double clicks still work while game time is slowed or paused. Without an engine it
// stays 0, and repeated presses on one object then count as falling inside a positive double-click
// window.
float Now() {
  return Engine::HasCurrent() ? static_cast<float>(Engine::Current().time().unscaledTime) : 0.0f;
}

}  // namespace

// Asks the current event system, which need not be the one that sent this event.
GameObject* BaseEventData::selectedObject() const {
  EventSystem* es = EventSystem::current();
  return es ? es->currentSelectedGameObject() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
  GraphicRaycaster* m = pointerCurrentRaycast.module.Get();
  return m ? m->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
  GraphicRaycaster* m = pointerPressRaycast.module.Get();
  return m ? m->eventCamera() : nullptr;
}

// ---------------- EventSystem ----------------

EventSystem* EventSystem::current() {
  auto& r = Systems();
  // Dead handles go first, because the loop below dereferences each entry. Walking backwards then
  // finds the latest enabled system that is still active.
  r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<EventSystem>& e) { return !e; }), r.end());
  for (auto it = r.rbegin(); it != r.rend(); ++it) {
    if ((*it)->isActiveAndEnabled()) return it->Get();
  }
  return nullptr;
}

void EventSystem::OnEnable() {
  Systems().push_back(Ref<EventSystem>(this));
}

void EventSystem::OnDisable() {
  auto& r = Systems();
  r.erase(
      std::remove_if(r.begin(), r.end(), [this](const Ref<EventSystem>& e) { return !e || e.Get() == this; }),
      r.end());
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting_) {
    Log::Error("SetSelectedGameObject called while already selecting");
    return;
  }
  // OnDeselect runs while selected_ still holds the old object, and OnSelect runs once it holds
  // the new one. A handler that calls back in here meets selecting_ and is refused, so the two
  // calls can't nest.
  if (go == selected_.Get()) return;
  selecting_ = true;
  BaseEventData data;
  if (GameObject* old = selected_.Get()) ExecuteEvents::Execute(old, data, &IDeselectHandler::OnDeselect);
  selected_ = Ref<GameObject>(go);
  if (go) ExecuteEvents::Execute(go, data, &ISelectHandler::OnSelect);
  selecting_ = false;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  detail::CollectRaycastResults(screenPoint, nullptr, results);
  // Stable, so hits that compare equal keep the order in which they were collected. The index is
  // the place after sorting.
  std::stable_sort(results.begin(), results.end(), RaycastHitsBefore);
  for (std::size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  RaycastAll(data.position, results);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second->pointerEnter;
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
  std::vector<RaycastResult> hits;
  RaycastAll(screenPoint, hits);
  return !hits.empty();
}

PointerEventData* EventSystem::GetPointerData(int pointerId) {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.get();
}

// Creates the pointer's data on first use. The frame stamp tells EndFrame that this pointer was
// already handled.
PointerEventData& EventSystem::Data(int pointerId) {
  auto& slot = pointers_[pointerId];
  if (!slot) {
    slot = std::make_unique<PointerEventData>();
    slot->pointerId = pointerId;
  }
  touchedFrame_[pointerId] = Engine::HasCurrent() ? Engine::Current().time().frameCount : 0;
  return *slot;
}

void EventSystem::Raycast(PointerEventData& d) {
  std::vector<RaycastResult> hits;
  RaycastAll(d.position, hits);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

// Moves hover from the stored object to newEnter. With A > B > C hovered and A > D entered, the
// common parent is A: C and B get exit, D gets enter, and A gets neither. When either side is
// null, everything in hovered exits first, which also covers an old object that has been
// destroyed.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
  GameObject* oldEnter = d.pointerEnter.Get();
  if (!newEnter || !oldEnter) {
    // Innermost first: up the chain from the hovered object, then any left over (re-parented).
    std::vector<Ref<GameObject>> order;
    for (GameObject* t = oldEnter; t; t = t->parent()) {
      for (const auto& h : d.hovered) {
        if (h.Get() == t) order.emplace_back(t);
      }
    }
    for (const auto& h : d.hovered) {
      if (h && std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
    }
    // Cleared before the handlers run; order holds its own handles, so the exits don't depend on
    // the list.
    d.hovered.clear();
    for (const auto& h : order) {
      if (GameObject* g = h.Get()) ExecuteEvents::Execute(g, d, &IPointerExitHandler::OnPointerExit);
    }
    if (!newEnter) {
      d.pointerEnter.Reset();
      return;
    }
  }
  if (oldEnter == newEnter && oldEnter) return;
  GameObject* common = CommonRoot(oldEnter, newEnter);
  if (oldEnter) {
    for (GameObject* t = oldEnter; t && t != common; t = t->parent()) {
      ExecuteEvents::Execute(t, d, &IPointerExitHandler::OnPointerExit);
      d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(),
                                     [t](const Ref<GameObject>& h) { return !h || h.Get() == t; }),
                      d.hovered.end());
    }
  }
  d.pointerEnter = Ref<GameObject>(newEnter);
  for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
    ExecuteEvents::Execute(t, d, &IPointerEnterHandler::OnPointerEnter);
    d.hovered.emplace_back(t);
  }
}

void EventSystem::ProcessPress(PointerEventData& d) {
  GameObject* over = d.pointerCurrentRaycast.object();
  d.eligibleForClick = true;
  d.delta = {0, 0};
  d.dragging = false;
  // Set anew for each press, so that the OnInitializePotentialDrag handler below can turn it off
  // and let the drag begin on the first movement.
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;

  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  // A press away from the selected object clears the selection, while a press on one of its
  // children that has no select handler of its own keeps it. Selecting the new object is left to
  // its handlers.
  if (selectHandler != selected_.Get()) SetSelectedGameObject(nullptr);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, d, &IPointerDownHandler::OnPointerDown);
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  float now = Now();
  // clickTime still holds the previous press here. With a 0.3 second window, presses on one object
  // at 1.0, 1.2 and 1.6 count 1, 2 and 1. lastPress is written on release, and a touch loses its
  // data there, so touches start at 1.
  if (pressed && pressed == d.lastPress.Get()) {
    d.clickCount = (now - d.clickTime < doubleClickTime) ? d.clickCount + 1 : 1;
  } else {
    d.clickCount = 1;
  }
  d.pointerPress = Ref<GameObject>(pressed);
  d.rawPointerPress = Ref<GameObject>(over);
  d.clickTime = now;
  d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
  if (GameObject* drag = d.pointerDrag.Get()) {
    ExecuteEvents::Execute(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
}

void EventSystem::ProcessRelease(PointerEventData& d) {
  GameObject* over = d.pointerCurrentRaycast.object();
  GameObject* press = d.pointerPress.Get();
  ExecuteEvents::Execute(press, d, &IPointerUpHandler::OnPointerUp);
  GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (press && press == upHandler && d.eligibleForClick) {
    ExecuteEvents::Execute(press, d, &IPointerClickHandler::OnPointerClick);
  } else if (d.pointerDrag && d.dragging) {
    ExecuteEvents::ExecuteHierarchy(over, d, &IDropHandler::OnDrop);
  }
  d.eligibleForClick = false;
  if (press) d.lastPress = Ref<GameObject>(press);
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  // Read again from the handle, since the up, click or drop handlers may have destroyed the
  // dragged object.
  if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging) {
    ExecuteEvents::Execute(drag, d, &IEndDragHandler::OnEndDrag);
  }
  d.dragging = false;
  d.pointerDrag.Reset();
}

void EventSystem::ProcessDrag(PointerEventData& d) {
  GameObject* drag = d.pointerDrag.Get();
  if (!d.IsPointerMoving() || !drag) return;
  if (!d.dragging) {
    float t = static_cast<float>(pixelDragThreshold);
    // Compares squares to save a root. The distance is from the press position, not the last step:
    // with a threshold of 10, a total move of (6, 8) gives 100 >= 100 and begins the drag.
    if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= t * t) {
      ExecuteEvents::Execute(drag, d, &IBeginDragHandler::OnBeginDrag);
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  // The drag takes over from a different pressed object. Later moves enter here again with a null
  // press, on which Execute does nothing.
  if (d.pointerPress.Get() != d.pointerDrag.Get()) {
    ExecuteEvents::Execute(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
  }
  if (GameObject* g = d.pointerDrag.Get()) ExecuteEvents::Execute(g, d, &IDragHandler::OnDrag);
}

PointerEventData& EventSystem::Track(int pointerId, Vector2 position) {
  // Must be asked before Data, which creates the entry. A new pointer has no earlier place, so its
  // delta is zero instead of a jump from the origin.
  bool fresh = pointers_.find(pointerId) == pointers_.end();
  PointerEventData& d = Data(pointerId);
  d.delta = fresh ? Vector2{} : position - d.position;
  d.position = position;
  d.Reset();
  Raycast(d);
  return d;
}

void EventSystem::PointerDown(int pointerId, Vector2 position) {
  PointerEventData& d = Track(pointerId, position);
  HandleEnterExit(d, d.pointerCurrentRaycast.object());
  ProcessPress(d);
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
  PointerEventData& d = Track(pointerId, position);
  HandleEnterExit(d, d.pointerCurrentRaycast.object());
  ProcessDrag(d);
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
  PointerEventData& d = Track(pointerId, position);
  // An up event may carry movement of its own. Handling it as a drag first lets it pass the
  // threshold and cancel the click before the release is judged.
  if (d.delta.sqrMagnitude() > 0) ProcessDrag(d);
  ProcessRelease(d);
  // A finished touch is forgotten, so the same id later starts fresh. Negative ids keep their data
  // and hover over whatever is now below.
  if (pointerId >= 0) {
    HandleEnterExit(d, nullptr);
    pointers_.erase(pointerId);
    touchedFrame_.erase(pointerId);
  } else {
    HandleEnterExit(d, d.pointerCurrentRaycast.object());
  }
}

void EventSystem::EndFrame() {
  std::int64_t frame = Engine::HasCurrent() ? Engine::Current().time().frameCount : 0;
  // Ids are collected first and looked up again below, because enter and exit handlers may add or
  // remove pointers and upset a direct walk of the map.
  std::vector<int> ids;
  for (const auto& [id, d] : pointers_) {
    if (touchedFrame_[id] != frame) ids.push_back(id);
  }
  for (int id : ids) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) continue;
    PointerEventData& d = *it->second;
    // No event means no movement; otherwise the last delta would linger and IsPointerMoving would
    // stay true.
    d.delta = {0, 0};
    d.Reset();
    Raycast(d);
    HandleEnterExit(d, d.pointerCurrentRaycast.object());
  }
  if (GameObject* sel = selected_.Get()) {
    BaseEventData data;
    ExecuteEvents::Execute(sel, data, &IUpdateSelectedHandler::OnUpdateSelected);
  }
}

void EventSystem::Process() {
  // Copy: a handler may push more input.
  std::vector<InputEvent> events = Input::FrameEvents();
  for (const InputEvent& e : events) {
    // Tested before each event, as a handler may have destroyed or disabled this system.
    if (!IsAlive() || !isActiveAndEnabled()) return;
    // Only the left mouse button presses; the others are not UI input.
    bool otherButton = e.pointerId < 0 && e.button != 0;
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        if (otherButton) break;
        PointerDown(e.pointerId, e.position);
        break;
      case InputEvent::Kind::PointerMove:
        // Not filtered by button, so hover follows the mouse whichever button is held.
        PointerMove(e.pointerId, e.position);
        break;
      case InputEvent::Kind::PointerUp:
        if (otherButton) break;
        PointerUp(e.pointerId, e.position);
        break;
      default:
        break;
    }
  }
  if (IsAlive() && isActiveAndEnabled()) EndFrame();
}

// ---------------- EventTrigger ----------------

ActionToken EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData&)> fn) {
  for (auto& e : triggers) {
    if (e.eventID == type) return e.callback.AddListener(std::move(fn));
  }
  triggers.push_back(Entry{type, {}});
  return triggers.back().callback.AddListener(std::move(fn));
}

void EventTrigger::Fire(EventTriggerType type, BaseEventData& d) {
  // Index loop: a listener may add entries.
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].eventID != type) continue;
    // Copied because a listener that adds an entry may reallocate triggers while the callback is
    // still running. The size is re-read too, so a matching entry added meanwhile also fires.
    UiEvent<BaseEventData&> cb = triggers[i].callback;
    cb.Invoke(d);
  }
}

}  // namespace platform
