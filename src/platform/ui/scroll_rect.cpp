/*
 * Scrolls by rewriting the content's anchored position. Pointer handlers move the content or stop
 * it, and LateUpdate then springs or glides it, derives velocity from a running drag and reports
 * changes. Limits are worked out in the view's local space from cached bounds, so UpdateBounds
 * must run before CalculateOffset or any other reader of them. A snapshot of the last reported
 * state serves both the drag velocity and the change test.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/rect_util.h"

namespace platform {

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return rectTransform();
}

// Const because the bounds are mutable caches that the position getters refresh too. Without
// content its bounds become empty.
void ScrollRect::UpdateBounds() const {
  RectTransform* view = viewRect();
  RectTransform* c = content.Get();
  if (!view) return;
  Rect vr = view->rect();
  viewBounds_ = {vr.min(), vr.max()};
  if (!c) {
    contentBounds_ = {};
    return;
  }
  // Going through world corners includes the content's own scale and rotation; the result is the
  // box around the turned shape.
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Vector2 mn{Mathf::Infinity, Mathf::Infinity}, mx{-Mathf::Infinity, -Mathf::Infinity};
  for (const Vector3& w : corners) {
    Vector3 l = view->InverseTransformPoint(w);
    mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)};
    mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
  }
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Vector2 size = mx - mn;
  Vector2 pos = (mn + mx) * 0.5f;
  Vector2 excess = viewBounds_.size() - size;
  if (excess.x > 0) {
    // View 0 to 100, content 0 to 40, pivot 0: the centre 20 moves by 60 * 0.5 to 50, so the
    // bounds become 0 to 100 and left-pivoted content rests at the left edge.
    pos.x -= excess.x * (c->pivot.x - 0.5f);
    size.x = viewBounds_.size().x;
  }
  if (excess.y > 0) {
    pos.y -= excess.y * (c->pivot.y - 0.5f);
    size.y = viewBounds_.size().y;
  }
  contentBounds_ = {pos - size * 0.5f, pos + size * 0.5f};
}

// Returns the correction that would close the gap left after moving the content by `delta`. View 0
// to 100, content 0 to 300, delta 20: the left edge would sit at 20, so the result is -20. A
// locked axis yields 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
  if (horizontal) {
    mn.x += delta.x;
    mx.x += delta.x;
    float maxOffset = viewBounds_.max.x - mx.x;
    float minOffset = viewBounds_.min.x - mn.x;
    // Content bounds are at least view-sized, so both sides cannot show a gap at once. The
    // tolerance keeps rounding noise from starting a spring.
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical) {
    mn.y += delta.y;
    mx.y += delta.y;
    float maxOffset = viewBounds_.max.y - mx.y;
    float minOffset = viewBounds_.min.y - mn.y;
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

// Maps the overshoot to a visible stretch that approaches viewSize but stays below it. An
// overshoot of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5, with the sign kept.
float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  if (!(p == c->anchoredPosition)) {
    c->anchoredPosition = p;
    UpdateBounds();
  }
}

float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  // Nothing is hidden here, so the division below would be by zero or nearly so; the answer is
  // just one end or the other.
  if (contentBounds_.size().x <= viewBounds_.size().x ||
      Mathf::Approximately(contentBounds_.size().x, viewBounds_.size().x)) {
    return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
  }
  return (viewBounds_.min.x - contentBounds_.min.x) / (contentBounds_.size().x - viewBounds_.size().x);
}

float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  if (contentBounds_.size().y <= viewBounds_.size().y ||
      Mathf::Approximately(contentBounds_.size().y, viewBounds_.size().y)) {
    return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
  }
  // 0 is the bottom and 1 the top. View 0 to 100 with content -50 to 250 gives 50 / 200 = 0.25.
  return (viewBounds_.min.y - contentBounds_.min.y) / (contentBounds_.size().y - viewBounds_.size().y);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float hidden = axis == 0 ? contentBounds_.size().x - viewBounds_.size().x
                           : contentBounds_.size().y - viewBounds_.size().y;
  // Where the content's lower bound has to sit. With 200 hidden and a view starting at 0, value
  // 0.25 asks for -50. The value is not clamped, so numbers outside 0 to 1 place the content past
  // its ends.
  float boundsMin = (axis == 0 ? viewBounds_.min.x : viewBounds_.min.y) - value * hidden;
  float cur = axis == 0 ? contentBounds_.min.x : contentBounds_.min.y;
  Vector2 ap = c->anchoredPosition;
  float next = (axis == 0 ? ap.x : ap.y) + boundsMin - cur;
  if (std::fabs((axis == 0 ? ap.x : ap.y) - next) > 0.01f) {
    (axis == 0 ? ap.x : ap.y) = next;
    c->anchoredPosition = ap;
    (axis == 0 ? velocity.x : velocity.y) = 0;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& d) {
  if (d.button != InputButton::Left) return;
  // Pressing stops a glide even if no drag follows.
  velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& d) {
  if (d.button != InputButton::Left || !isActiveAndEnabled()) return;
  UpdateBounds();
  // Cleared first because a failed conversion leaves its output untouched.
  pointerStartLocal_ = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), d.position, d.pressEventCamera(),
                                                           pointerStartLocal_);
  if (RectTransform* c = content.Get()) contentStartPosition_ = c->anchoredPosition;
  dragging_ = true;
  onBeginDrag.Invoke(d);
}

void ScrollRect::OnDrag(PointerEventData& d) {
  if (!dragging_ || d.button != InputButton::Left || !isActiveAndEnabled()) return;
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), d.position, d.pressEventCamera(),
                                                                local)) {
    return;
  }
  UpdateBounds();
  // Computed from the drag's start rather than the last event, so limits applied on the way do not
  // add up and the content stays under the pointer.
  Vector2 pos = contentStartPosition_ + (local - pointerStartLocal_);
  Vector2 offset = CalculateOffset(pos - c->anchoredPosition);
  pos += offset;
  if (movementType == MovementType::Elastic) {
    // The offset has already put the content back on its limit; this lets it out again by the
    // damped amount. In a view of 100, pulling 100 too far shows about 35.5. Clamped movement
    // skips this and stops dead.
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(pos);
  onDrag.Invoke(d);
}

void ScrollRect::OnEndDrag(PointerEventData& d) {
  if (d.button != InputButton::Left) return;
  dragging_ = false;
  onEndDrag.Invoke(d);
}

void ScrollRect::OnScroll(PointerEventData& d) {
  if (!isActiveAndEnabled()) return;
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  Vector2 delta = d.scrollDelta;
  // A positive wheel value moves the content down, which reveals its upper part.
  delta.y *= -1;
  // A view with one free axis takes the stronger wheel direction, so a vertical wheel can drive a
  // horizontal list.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  // Lasts until the end of the next LateUpdate, where it makes the spring three times slower so
  // that it fights the wheel less.
  if (d.IsPointerMoving()) scrolling_ = true;
  Vector2 pos = c->anchoredPosition + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition);
  SetContentAnchoredPosition(pos);
}

void ScrollRect::UpdatePrevData() {
  if (RectTransform* c = content.Get()) prevPosition_ = c->anchoredPosition;
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

void ScrollRect::OnEnable() {
  // The next LateUpdate then records a fresh baseline without raising onValueChanged.
  hasPrev_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity = {0, 0};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (!(offset == Vector2{}) || !(velocity == Vector2{}))) {
    Vector2 pos = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? pos.x : pos.y;
      float& v = axis == 0 ? velocity.x : velocity.y;
      float off = axis == 0 ? offset.x : offset.y;
      if (movementType == MovementType::Elastic && off != 0) {
        float speed = v;
        float smooth = elasticity;
        if (scrolling_) smooth *= 3.0f;
        // The fling's velocity is handed to the spring, so content carries on past the end before
        // it returns.
        p = Mathf::SmoothDamp(p, p + off, speed, smooth, Mathf::Infinity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        v = speed;
      } else if (inertia) {
        // The power makes decay independent of frame rate: at 0.135 a speed of 100 falls to 13.5
        // after one second, however many frames that took.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      Vector2 o = CalculateOffset(pos - c->anchoredPosition);
      pos += o;
    }
    SetContentAnchoredPosition(pos);
  }
  if (dragging_ && inertia && dt > 0) {
    // Must read prevPosition_ before the snapshot below replaces it. The blend smooths jitter: a
    // 0.02 s frame moves velocity 20% of the way to the new reading.
    Vector2 nv = (c->anchoredPosition - prevPosition_) / dt;
    velocity = Vector2::Lerp(velocity, nv, dt * 10);
  }
  UpdateBounds();
  bool changed = !hasPrev_ || !(viewBounds_.min == prevViewBounds_.min) ||
                 !(viewBounds_.max == prevViewBounds_.max) ||
                 !(contentBounds_.min == prevContentBounds_.min) ||
                 !(contentBounds_.max == prevContentBounds_.max) || !(c->anchoredPosition == prevPosition_);
  if (changed) {
    bool first = !hasPrev_;
    // Stored before listeners run, so content moved by a listener differs from the snapshot and is
    // reported next time.
    UpdatePrevData();
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
  scrolling_ = false;
}

}  // namespace platform
