#pragma once
// A scroll view: drags its content inside a viewport, with inertia and elastic ends.
//
// Movement runs in LateUpdate on unscaled time: while not dragged, content outside the viewport's
// bounds springs back (elastic: a critically damped spring of `elasticity` seconds; clamped: at
// once) and otherwise glides with its velocity, decaying by decelerationRate per second. Dragging
// past an end stretches with a rubber-band falloff. onValueChanged fires in LateUpdate whenever the
// normalised position or the bounds changed.
#include "platform/data/json.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/ui_event.h"

namespace platform {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  Vector2 velocity;
  UiEvent<Vector2> onValueChanged;
  // Also told of the drags, after the scroll view itself handled them.
  UiEvent<PointerEventData&> onBeginDrag, onDrag, onEndDrag;

  Vector2 normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  bool isDragging() const { return dragging_; }
  void StopMovement() { velocity = {0, 0}; }

  void OnInitializePotentialDrag(PointerEventData& d) override;
  void OnBeginDrag(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void OnEndDrag(PointerEventData& d) override;
  void OnScroll(PointerEventData& d) override;

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
  };
  RectTransform* viewRect() const;
  void UpdateBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  void SetNormalizedPosition(float value, int axis);
  void UpdatePrevData();
  static float RubberDelta(float overStretching, float viewSize);

  mutable Bounds viewBounds_, contentBounds_;
  Bounds prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  bool dragging_ = false;
  bool scrolling_ = false;
  bool hasPrev_ = false;
};

BG_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped)

}  // namespace platform
