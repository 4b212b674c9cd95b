#pragma once
// RectTransform helpers the core leaves out: offsets, edge insets, and screen <-> rectangle
// conversions through a camera (null camera: screen-space overlay, world equals screen).
#include "platform/core/scene.h"

namespace platform {

class Camera;

enum class RectEdge { Left, Right, Top, Bottom };

namespace RectTransforms {
// Anchors both ends to one parent edge and places the rectangle `inset` from it with `size`.
void SetInsetAndSizeFromParentEdge(RectTransform& rt, RectEdge edge, float inset, float size);
// Stretch to the parent's rectangle with zero offsets.
void Stretch(RectTransform& rt);
}  // namespace RectTransforms

namespace RectTransformUtility {
Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
// Screen point to a point in the plane of `rt`, in world space; false when it cannot be found.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rt, Vector2 screen, const Camera* cam,
                                        Vector3& world);
// Screen point to `rt`'s local space (the space of rt.rect()).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screen, const Camera* cam,
                                        Vector2& local);
bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen, const Camera* cam = nullptr);
}  // namespace RectTransformUtility

// A 2-D affine map, local to world, for walks that compose transforms once per node.
struct UiMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
  Vector3 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz}; }
  // `inner` expressed in this one's parent: this * inner.
  UiMatrix Then(const UiMatrix& inner) const;
  bool Invert(UiMatrix& out) const;
  // The map of a transform, read once through the public core API.
  static UiMatrix OfTransform(const Transform& t);
  // Local to parent of `rt`, given the parent's rectangle.
  static UiMatrix LocalToParent(const RectTransform& rt, const Rect& parentRect);
};

// rt.rect() given the parent's rectangle (rect() itself walks up every time).
Rect RectInParent(const RectTransform& rt, const Rect& parentRect);

}  // namespace platform
