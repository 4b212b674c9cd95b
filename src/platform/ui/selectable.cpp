/*
 * Turns pointer, selection and submit events into one visual state, and builds button, toggle,
 * toggle group and slider on top. A handler changes a flag, then EvaluateAndTransition picks the
 * state by priority and plays it. Toggles and their group call each other: a toggle going on makes
 * the group switch the others off through the same setter. The slider's setter clamps, redraws and
 * only then notifies, so listeners find the visuals up to date.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/ui/rect_util.h"

namespace platform {

namespace {
// Alpha is multiplied as well, so 0.5 halves the opacity along with the colour.
Color Scaled(Color c, float m) {
  return {c.r * m, c.g * m, c.b * m, c.a * m};
}
}  // namespace

// ---------------- Selectable ----------------

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
  Transform* t = targetGraphic ? &targetGraphic->transform() : &transform();
  // While the pressed scale is applied, the current scale is not the resting one and must not be
  // recorded as such.
  if (!scaled_) baseScale_ = t->localScale();
  EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
  // Forgotten here so that the next enable does not resume an old press or hover.
  pointerDown_ = pointerInside_ = hasSelection_ = false;
  // Called directly because EvaluateAndTransition does nothing for an inactive object.
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::SetInteractable(bool v) {
  if (interactable_ == v) return;
  // Set before the selection is dropped, so a state evaluated during that call is already
  // Disabled.
  interactable_ = v;
  if (!v) {
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject()) {
      es->SetSelectedGameObject(nullptr);
    }
  }
  EvaluateAndTransition(true);
}

// The walk covers this object and its ancestors: one enabled CanvasGroup that is not interactable
// blocks the control. A group with ignoreParentGroups ends the walk, but only after the other
// components on its own object were checked.
bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (GameObject* g = &gameObject(); g; g = g->parent()) {
    bool stop = false;
    for (const auto& c : g->components()) {
      auto* cg = dynamic_cast<CanvasGroup*>(c.get());
      if (!cg || !cg->IsAlive() || !cg->enabled()) continue;
      if (!cg->interactable) return false;
      if (cg->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}

// The order of the tests is the priority. A selected control under the pointer shows Selected, not
// Highlighted, and a press beats both.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
  if (!isActiveAndEnabled()) return;
  DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  switch (transition) {
    case Transition::ColorTint: {
      Graphic* g = targetGraphic.Get();
      if (!g) return;
      Color c = colors.normalColor;
      switch (state) {
        case SelectionState::Highlighted:
          c = colors.highlightedColor;
          break;
        case SelectionState::Pressed:
          c = colors.pressedColor;
          break;
        case SelectionState::Selected:
          c = colors.selectedColor;
          break;
        case SelectionState::Disabled:
          c = colors.disabledColor;
          break;
        default:
          break;
      }
      g->CrossFadeColor(Scaled(c, colors.colorMultiplier), instant ? 0.0f : colors.fadeDuration, true, true);
      return;
    }
    case Transition::Scale: {
      Transform* t = targetGraphic ? &targetGraphic->transform() : &transform();
      if (state == SelectionState::Pressed) {
        // Pressed can be played repeatedly, for instance when the pointer leaves while held.
        // Capturing the base only once keeps a pressedScale of 0.9 at 0.9 instead of shrinking to
        // 0.81.
        if (!scaled_) baseScale_ = t->localScale();
        scaled_ = true;
        t->SetLocalScale(baseScale_ * pressedScale);
      } else if (scaled_) {
        scaled_ = false;
        t->SetLocalScale(baseScale_);
      }
      return;
    }
    case Transition::None:
    default:
      return;
  }
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // Avoids starting a selection change from inside another one.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& d) {
  if (d.button != InputButton::Left) return;
  if (IsInteractable()) Select();
  // Recorded even when not interactable. Disabled hides it, but a control enabled while still held
  // shows Pressed at once.
  pointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& d) {
  if (d.button != InputButton::Left) return;
  pointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition();
}

// ---------------- Button ----------------

void Button::Press() {
  // Clicks and submits both come through here, so a disabled button ignores both.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& d) {
  if (d.button != InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) {
  Press();
}

// ---------------- Toggle ----------------

void Toggle::SetGroup(ToggleGroup* g) {
  // Leaves the old group first, otherwise it would go on counting and switching this toggle. An
  // inactive toggle joins later, in OnEnable.
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = Ref<ToggleGroup>(g);
  if (g && isActiveAndEnabled()) g->RegisterToggle(this);
  // A toggle that joins while on wins over those already on.
  if (g && isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
  PlayEffect(true);
}

void Toggle::OnDisable() {
  // A disabled toggle no longer counts as the group's active one.
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::Start() {
  PlayEffect(true);
}

void Toggle::Set(bool v, bool notify) {
  bool old = isOn_;
  if (old == v) return;
  // Written before the group is asked, so AnyTogglesOn sees the proposed state.
  isOn_ = v;
  ToggleGroup* g = group_.Get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // Switching off the last active toggle: none is on and allowSwitchOff is false, so it goes
    // back on, and the check below ends the call with no fade or event. When another toggle has
    // just come on, AnyTogglesOn is true and this one may go off.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  if (isOn_ == old) return;
  PlayEffect(false);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& d) {
  if (d.button != InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
  InternalToggle();
}

// ---------------- ToggleGroup ----------------

void ToggleGroup::RegisterToggle(Toggle* t) {
  // SetGroup and OnEnable can both register the same toggle; a second entry is refused.
  for (const auto& r : toggles_) {
    if (r.Get() == t) return;
  }
  toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Also sweeps out references whose toggle is gone.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [t](const Ref<Toggle>& r) { return !r || r.Get() == t; }),
                 toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
  // Iterates over a copy because listeners may add or remove toggles and invalidate the loop.
  auto copy = toggles_;
  for (const auto& r : copy) {
    Toggle* o = r.Get();
    if (!o || o == t) continue;
    if (notify) {
      o->SetIsOn(false);
    } else {
      o->SetIsOnWithoutNotify(false);
    }
  }
}

// Repairs both broken states: with none on, the first registered toggle is switched on with its
// event; with several on, the first in registration order stays and the rest go off silently.
void ToggleGroup::EnsureValidState() {
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
    if (Toggle* first = toggles_.front().Get()) first->SetIsOn(true);
  }
  auto on = ActiveToggles();
  for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_) {
    if (r && r->isOn()) out.push_back(r.Get());
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff;
  // Without this, Toggle::Set would turn the last active toggle straight back on. Listeners called
  // in the loop see the raised flag; it is restored at the end.
  allowSwitchOff = true;
  auto copy = toggles_;
  for (const auto& r : copy) {
    if (!r) continue;
    if (notify) {
      r->SetIsOn(false);
    } else {
      r->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = old;
}

// ---------------- Slider ----------------

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  // Set returns early when the value survives the new range, yet its relative place has moved: 5
  // in 0 to 10 is at 0.5, in -10 to 10 at 0.75.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  whole_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // Ordering the limits lets a range with min above max clamp correctly.
  float c = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
  return whole_ ? Mathf::Round(c) : c;
}

float Slider::value() const {
  return whole_ ? Mathf::Round(value_) : value_;
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(min_, max_)) return 0;
  return Mathf::InverseLerp(min_, max_, value());
}

void Slider::Set(float v, bool notify) {
  float nv = Clamp(v);
  // Compared after clamping, so dragging on past an end raises no further events.
  if (value_ == nv) return;
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(nv);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brought into range without an event.
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int ax = axis();
  // The fill stretches by its anchors: at 0.25 it covers 0 to 0.25 of its parent, or 0.75 to 1
  // when reversed. A Filled image keeps full anchors and is cut by fillAmount instead.
  if (RectTransform* f = fillRect.Get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    auto* img = f->gameObject().GetComponent<Image>();
    if (img && img->type == ImageType::Filled) {
      img->fillAmount = n;
    } else if (reverse()) {
      (ax == 0 ? mn.x : mn.y) = 1 - n;
    } else {
      (ax == 0 ? mx.x : mx.y) = n;
    }
    f->anchorMin = mn;
    f->anchorMax = mx;
  }
  if (RectTransform* h = handleRect.Get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // Both anchors on the sliding axis meet at this point, so the handle keeps its own size while
    // it moves.
    float p = reverse() ? 1 - n : n;
    (ax == 0 ? mn.x : mn.y) = p;
    (ax == 0 ? mx.x : mx.y) = p;
    h->anchorMin = mn;
    h->anchorMax = mx;
  }
}

void Slider::UpdateDrag(const PointerEventData& d) {
  // Measured against the parent because the anchors are fractions of the parent's rectangle. The
  // handle takes precedence over the fill.
  RectTransform* ref = handleRect ? handleRect.Get() : fillRect.Get();
  if (!ref) return;
  Transform* p = ref->parent();
  if (!p || !p->isRect()) return;
  auto* clickRect = static_cast<RectTransform*>(p);
  Rect r = clickRect->rect();
  float size = axis() == 0 ? r.width : r.height;
  if (size <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, d.position, d.pressEventCamera(),
                                                                local)) {
    return;
  }
  local -= r.min();
  // Keeps the grabbed spot under the pointer. In a 200-wide parent, a pointer 60 from the left
  // that holds the handle 10 right of its pivot gives 50 / 200 = 0.25.
  local -= offset_;
  float val = Mathf::Clamp01((axis() == 0 ? local.x : local.y) / size);
  SetNormalizedValue(reverse() ? 1 - val : val);
}

void Slider::OnPointerDown(PointerEventData& d) {
  Selectable::OnPointerDown(d);
  if (!IsInteractable() || d.button != InputButton::Left) return;
  // Reset first, so a press beside the handle does not inherit an earlier grab.
  offset_ = {};
  RectTransform* handle = handleRect.Get();
  if (handle &&
      RectTransformUtility::RectangleContainsScreenPoint(*handle, d.position, d.enterEventCamera())) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, d.position, d.pressEventCamera(),
                                                                 local)) {
      offset_ = local;
    }
    // Pressing the handle only records the grab; the value changes once the pointer drags. A press
    // elsewhere jumps straight to that point.
    return;
  }
  UpdateDrag(d);
}

void Slider::OnDrag(PointerEventData& d) {
  if (!isActiveAndEnabled() || !IsInteractable() || d.button != InputButton::Left) return;
  UpdateDrag(d);
}

}  // namespace platform
