/*
 * Converts between screen, world and rectangle space, and computes rectangle placement as anchors
 * or as affine maps. The screen tests are stacked: containment asks for a local point, which asks
 * for a world point, so a failure at the bottom comes out as false at the top. The matrix half
 * serves walks down a tree that carry the parent's rectangle and combine one map per node.
 */
#include "platform/ui/rect_util.h"

#include <cmath>

#include "platform/render/camera.h"

namespace platform {

namespace RectTransforms {

// Touches one axis only; the other keeps its anchors, size and position. With both anchors on the
// same edge, sizeDelta is the actual size.
void SetInsetAndSizeFromParentEdge(RectTransform& rt, RectEdge edge, float inset, float size) {
  int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  bool end = edge == RectEdge::Top || edge == RectEdge::Right;
  float anchor = end ? 1.0f : 0.0f;
  if (axis == 0) {
    rt.anchorMin.x = rt.anchorMax.x = anchor;
    rt.sizeDelta.x = size;
    // The position locates the pivot, not an edge. Right edge, inset 10, size 100, pivot 0.5 gives
    // -10 - 50 = -60, so the rectangle spans -110 to -10 from that edge.
    rt.anchoredPosition.x = end ? -inset - size * (1 - rt.pivot.x) : inset + size * rt.pivot.x;
  } else {
    rt.anchorMin.y = rt.anchorMax.y = anchor;
    rt.sizeDelta.y = size;
    rt.anchoredPosition.y = end ? -inset - size * (1 - rt.pivot.y) : inset + size * rt.pivot.y;
  }
}

void Stretch(RectTransform& rt) {
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  rt.anchoredPosition = {0, 0};
}

}  // namespace RectTransforms

namespace RectTransformUtility {

Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world) {
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rt, Vector2 screen, const Camera* cam,
                                        Vector3& world) {
  float z = rt.position().z;
  if (!cam) {
    world = {screen.x, screen.y, z};
    return true;
  }
  Vector3 cp = cam->transform().position();
  float dist = z - cp.z;
  // Depth is a plain z difference. A perspective camera needs the rectangle at a larger z than its
  // own; an orthographic one accepts any depth.
  if (dist <= 0 && !cam->orthographic) return false;
  world = cam->ScreenToWorldPoint({screen.x, screen.y, dist});
  return true;
}

// On failure `local` keeps whatever the caller put in it.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screen, const Camera* cam,
                                        Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rt, screen, cam, world)) return false;
  Vector3 l = rt.InverseTransformPoint(world);
  local = {l.x, l.y};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen, const Camera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rt, screen, cam, local)) return false;
  Rect r = rt.rect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace RectTransformUtility

UiMatrix UiMatrix::Then(const UiMatrix& in) const {
  UiMatrix m;
  m.a = a * in.a + c * in.b;
  m.b = b * in.a + d * in.b;
  m.c = a * in.c + c * in.d;
  m.d = b * in.c + d * in.d;
  m.tx = a * in.tx + c * in.ty + tx;
  m.ty = b * in.tx + d * in.ty + ty;
  m.tz = tz + in.tz;
  return m;
}

bool UiMatrix::Invert(UiMatrix& out) const {
  float det = a * d - b * c;
  // A map flattened to a line or point, such as a zero scale, has no inverse; `out` is then left
  // as it was. `out` must be another object, since `a` is written before `d` reads it.
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  // Uses the inverse terms just written, so it must follow them.
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  out.tz = -tz;
  return true;
}

UiMatrix UiMatrix::OfTransform(const Transform& t) {
  Vector3 o = t.TransformPoint({0, 0, 0});
  Vector3 x = t.TransformPoint({1, 0, 0});
  Vector3 y = t.TransformPoint({0, 1, 0});
  UiMatrix m;
  m.a = x.x - o.x;
  m.b = x.y - o.y;
  m.c = y.x - o.x;
  m.d = y.y - o.y;
  m.tx = o.x;
  m.ty = o.y;
  m.tz = o.z;
  return m;
}

Rect RectInParent(const RectTransform& rt, const Rect& pr) {
  float w = pr.width * (rt.anchorMax.x - rt.anchorMin.x) + rt.sizeDelta.x;
  float h = pr.height * (rt.anchorMax.y - rt.anchorMin.y) + rt.sizeDelta.y;
  return Rect{-rt.pivot.x * w, -rt.pivot.y * h, w, h};
}

UiMatrix UiMatrix::LocalToParent(const RectTransform& rt, const Rect& pr) {
  // The reference point lies between the anchors, weighted by the pivot: anchors 0 and 1 with
  // pivot 0.5 give 0.5, the parent's middle.
  Vector2 an{rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x,
             rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y};
  Vector2 ref{pr.x + pr.width * an.x, pr.y + pr.height * an.y};
  float rad = rt.rawLocalEulerAngles().z * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  Vector3 s = rt.localScale();
  UiMatrix m;
  if (rad != 0.0f) {
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
  } else {
    m.a = s.x;
    m.d = s.y;
  }
  m.tx = ref.x + rt.anchoredPosition.x;
  m.ty = ref.y + rt.anchoredPosition.y;
  m.tz = rt.anchoredPosition3D().z;
  return m;
}

}  // namespace platform
