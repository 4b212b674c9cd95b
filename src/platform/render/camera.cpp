/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * Enabling adds a camera to a shared registry and disabling removes it; main and allCameras prune
 * dead references before they read it. The conversions rest on ViewSize, the world area seen at a
 * depth, and pixelRect, the part of the screen drawn into, with viewport space as the step between
 * world and screen.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/system/screen.h"

namespace platform {
namespace {

// Entries stand in the order the cameras were enabled, which settles ties in main and allCameras.
std::vector<Ref<Camera>>& Registry() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

void Prune() {
  auto& r = Registry();
  // Callers dereference the entries without a check, so dead references must go first.
  r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<Camera>& c) { return !c; }), r.end());
}

}  // namespace

void Camera::OnEnable() {
  Prune();
  Registry().push_back(Ref<Camera>(this));
}

void Camera::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove_if(r.begin(), r.end(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; }),
          r.end());
}

Camera* Camera::main() {
  Prune();
  for (const auto& c : Registry()) {
    if (c->isActiveAndEnabled() && c->gameObject().tag() == "MainCamera") return c.Get();
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  Prune();
  std::vector<Camera*> out;
  for (const auto& c : Registry()) {
    if (c->isActiveAndEnabled()) out.push_back(c.Get());
  }
  // Equal depths keep their enabling order: depths 1, 0, 0 come out as second, third, first.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // On a 1080 x 1920 screen a rect of {0, 0.5, 1, 0.5} gives {0, 960, 1080, 960}.
  return Rect{rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const {
  return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
  return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector2 Camera::ViewSize(float z) const {
  // An orthographicSize of 5 with aspect 0.5625 gives 5.625 x 10 at any depth. For perspective,
  // the depth is held at 1e-6 or more, so a point at or behind the camera does not make the height
  // zero or negative.
  float h = orthographic ? 2.0f * orthographicSize
                         : 2.0f * std::max(z, 1e-6f) * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  return {h * aspect(), h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 c = transform().position();
  float z = world.z - c.z;
  Vector2 v = ViewSize(z);
  // The camera's own position maps to 0.5, 0.5. With a view 10 units high, a point 2.5 above it
  // lands at 0.75.
  return {(world.x - c.x) / v.x + 0.5f, (world.y - c.y) / v.y + 0.5f, z};
}

Camera::ScreenMapping Camera::WorldToScreenMapping() const {
  ScreenMapping m;
  m.origin_ = transform().position();
  m.pixels_ = pixelRect();
  m.aspect_ = m.pixels_.height > 0 ? m.pixels_.width / m.pixels_.height : 1.0f;
  m.orthographic_ = orthographic;
  if (orthographic) {
    m.orthoHeight_ = 2.0f * orthographicSize;
  } else {
    m.tanHalfFov_ = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  }
  return m;
}

// The same steps as WorldToViewportPoint then ViewportToScreenPoint, in the same order.
Vector3 Camera::ScreenMapping::Apply(Vector3 world) const {
  // Keep this arithmetic in step with ViewSize and the two conversions: merging or reordering
  // floating-point steps can change the last bits of the result.
  const Vector3& c = origin_;
  float z = world.z - c.z;
  float h = orthographic_ ? orthoHeight_ : 2.0f * std::max(z, 1e-6f) * tanHalfFov_;
  Vector2 v{h * aspect_, h};
  Vector3 vp{(world.x - c.x) / v.x + 0.5f, (world.y - c.y) / v.y + 0.5f, z};
  const Rect& p = pixels_;
  return {p.x + vp.x * p.width, p.y + vp.y * p.height, vp.z};
}

// Inverse of WorldToViewportPoint. vp.z is a distance from the camera, so it both sizes the view
// and is added to the camera's z.
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  Vector3 c = transform().position();
  Vector2 v = ViewSize(vp.z);
  return {c.x + (vp.x - 0.5f) * v.x, c.y + (vp.y - 0.5f) * v.y, c.z + vp.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
  Rect p = pixelRect();
  return {p.x + vp.x * p.width, p.y + vp.y * p.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect p = pixelRect();
  // An axis with no pixels yields 0 instead of a division by zero.
  return {p.width > 0 ? (s.x - p.x) / p.width : 0.0f, p.height > 0 ? (s.y - p.y) / p.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace platform
