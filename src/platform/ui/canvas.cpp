/*
 * Tracks the enabled canvases and raycasters in two registries, and works out each canvas's root,
 * camera, scale, sorting and rectangle. Relations between canvases are not stored: they are found
 * by walking up the parents at each call, so enabling, disabling or reparenting takes effect at
 * once. Roots drives the refresh: it picks the root canvases, has UpdateRootRect apply the scaler
 * and place each one, then sorts them by hierarchy.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <typeinfo>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/system/screen.h"

namespace platform {
namespace {

// Drops refs to destroyed objects, and `drop` itself when given.
template <class T>
void Prune(std::vector<Ref<T>>& r, const T* drop = nullptr) {
  r.erase(std::remove_if(r.begin(), r.end(), [drop](const Ref<T>& c) { return !c || c.Get() == drop; }),
          r.end());
}

std::vector<Ref<Canvas>>& CanvasRegistry() {
  static std::vector<Ref<Canvas>> r;
  return r;
}
std::vector<Ref<GraphicRaycaster>>& RaycasterRegistry() {
  static std::vector<Ref<GraphicRaycaster>> r;
  return r;
}

// The nearest enabled canvas strictly above. Disabled ones are skipped, so a nested canvas acts as
// a root while those above it are off.
Canvas* ParentCanvas(const Canvas& c) {
  for (GameObject* g = c.gameObject().parent(); g; g = g->parent()) {
    for (const auto& comp : g->components()) {
      auto* cv = dynamic_cast<Canvas*>(comp.get());
      if (cv && cv->IsAlive() && cv->isActiveAndEnabled()) return cv;
    }
  }
  return nullptr;
}

}  // namespace

UIBehaviour* UIBehaviour::From(Component* c) {
  if (!c) return nullptr;
  // UIBehaviour is a non-virtual base, so its offset inside each dynamic type is fixed. The offsets
  // are kept in an open-addressed table by type, at most half full.
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = -1;  // -1: not a UI behaviour
  };
  static std::vector<Entry> table(64);
  static std::size_t used = 0;
  auto slot = [](const std::vector<Entry>& t, const std::type_info* type) {
    const auto h =
        static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull);
    // The mask needs a power-of-two size, which 64 and doubling keep. The table is never full, so
    // the probe always meets an empty slot.
    std::size_t mask = t.size() - 1, i = (h >> 32) & mask;
    while (t[i].type && t[i].type != type) i = (i + 1) & mask;
    return i;
  };
  const std::type_info* type = &typeid(*c);
  std::size_t i = slot(table, type);
  if (table[i].type) {
    const std::ptrdiff_t off = table[i].offset;
    return off < 0 ? nullptr : reinterpret_cast<UIBehaviour*>(reinterpret_cast<char*>(c) + off);
  }
  auto* ui = dynamic_cast<UIBehaviour*>(c);
  table[i] = {type, ui ? reinterpret_cast<char*>(ui) - reinterpret_cast<char*>(c) : -1};
  // The 33rd type grows the table from 64 to 128. Entries are placed anew because their slots
  // depend on the mask.
  if (++used * 2 > table.size()) {
    std::vector<Entry> grown(table.size() * 2);
    for (const Entry& e : table)
      if (e.type) grown[slot(grown, e.type)] = e;
    table = std::move(grown);
  }
  return ui;
}

bool Canvas::isRootCanvas() const {
  return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = ParentCanvas(*c)) c = p;
  return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
  const Canvas* r = rootCanvas();
  return r->scaleFactor_;
}

Camera* Canvas::eventCamera() const {
  const Canvas* r = rootCanvas();
  if (r->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  Camera* cam = r->worldCamera.Get();
  // A disabled camera counts as none: camera mode then draws as an overlay, while world space
  // falls back to the main camera.
  if (cam && !cam->isActiveAndEnabled()) cam = nullptr;
  if (!cam && r->renderMode == RenderMode::WorldSpace) cam = Camera::main();
  return cam;
}

bool Canvas::isOverlay() const {
  return eventCamera() == nullptr;
}

const Canvas& Canvas::sortingCanvas() const {
  const Canvas* c = this;
  while (true) {
    Canvas* p = ParentCanvas(*c);
    // A root is returned even without overrideSorting, as nothing above it could supply the
    // sorting.
    if (!p || c->overrideSorting) return *c;
    c = p;
  }
}

int Canvas::sortingLayerIndex() const {
  // Looked up once per name and table, so an unknown name warns once, not every frame.
  const auto& table = SortingLayers::Table();
  auto idx = static_cast<std::size_t>(cachedLayerIndex_);
  // An entry of "Default" also counts as fresh, so a name that resolved to it is not looked up
  // again each call.
  bool fresh = cachedLayerIndex_ >= 0 && cachedLayerName_ == sortingLayerName &&
               cachedTableSize_ == table.size() && idx < table.size() &&
               (table[idx] == sortingLayerName || table[idx] == "Default");
  if (!fresh) {
    cachedLayerName_ = sortingLayerName;
    cachedLayerIndex_ = SortingLayers::IndexOf(sortingLayerName);
    cachedTableSize_ = table.size();
  }
  return cachedLayerIndex_;
}

void Canvas::UpdateRootRect() {
  if (!isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  auto* scaler = GetComponent<CanvasScaler>();
  if (scaler && !scaler->isActiveAndEnabled()) scaler = nullptr;
  Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? eventCamera() : nullptr;
  // A camera canvas fills its camera's viewport, so it is scaled from that rectangle, not the screen.
  Rect area{0, 0, w, h};
  if (cam) {
    // The viewport must be set before pixelRect is read, as scale and size below follow from that
    // area.
    if (scaler && scaler->letterbox) cam->rect = scaler->LetterboxViewport(w, h);
    area = cam->pixelRect();
  }
  if (scaler) SetScaleFactor(scaler->ComputeScale(area.width, area.height));
  if (renderMode == RenderMode::WorldSpace) return;  // placed by its authors
  float s = scaleFactor_;
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  // An area of 540 x 960 at scale 0.5 gives a 1080 x 1920 rectangle, which the local scale of an
  // overlay shrinks back to the area.
  rt->sizeDelta = {area.width / s, area.height / s};
  Vector2 mid = area.center();
  if (!cam) {
    rt->SetLocalEulerAngles({0, 0, 0});
    rt->SetLocalScale({s, s, 1});
    rt->SetPosition({mid.x, mid.y, 0});
    return;
  }
  // Fill the camera's view at planeDistance: world units per screen pixel there.
  Vector3 a = cam->ScreenToWorldPoint({area.x, area.y, planeDistance});
  Vector3 b = cam->ScreenToWorldPoint({area.x + area.width, area.y + area.height, planeDistance});
  // If 540 pixels span 5.4 world units, a pixel is 0.01; at s = 0.5 the canvas scale is 0.005, so
  // 1080 canvas units cover the same 5.4. The width alone is measured, along world x.
  float unitsPerPixel = area.width > 0 ? (b.x - a.x) / area.width : 1.0f;
  rt->SetLocalEulerAngles({0, 0, 0});
  rt->SetLocalScale({s * unitsPerPixel, s * unitsPerPixel, 1});
  rt->SetPosition(cam->ScreenToWorldPoint({mid.x, mid.y, planeDistance}));
}

void Canvas::OnEnable() {
  Prune(CanvasRegistry());
  CanvasRegistry().push_back(Ref<Canvas>(this));
  UpdateRootRect();
}

void Canvas::OnDisable() {
  Prune(CanvasRegistry(), this);
}

std::vector<Canvas*> Canvas::AllEnabled() {
  // Pruning first lets the loop dereference every ref.
  Prune(CanvasRegistry());
  std::vector<Canvas*> out;
  for (const auto& c : CanvasRegistry()) {
    if (c->isActiveAndEnabled()) out.push_back(c.Get());
  }
  return out;
}

std::vector<Canvas*> Canvas::Roots() {
  std::vector<Canvas*> out;
  for (Canvas* c : AllEnabled()) {
    if (c->isRootCanvas()) {
      c->UpdateRootRect();
      out.push_back(c);
    }
  }
  // Hierarchy order, so canvases with equal sorting draw (and take hits) in scene order.
  if (out.size() > 1) {
    // The key lists sibling indices from the scene root down. Keys compare element by element, so
    // {0, 2} comes before {1}, whatever the depths.
    auto path = [](const Canvas* c) {
      std::vector<int> p;
      for (const Transform* t = &c->transform(); t; t = t->parent()) p.push_back(t->GetSiblingIndex());
      std::reverse(p.begin(), p.end());
      return p;
    };
    // Keys are built once per canvas rather than in each comparison.
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : out) keyed.emplace_back(path(c), c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = keyed[i].second;
  }
  return out;
}

float CanvasScaler::ComputeScale(float screenWidth, float screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  // A zero size would divide by zero here or reach log2 as zero below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) {
    return 1.0f;
  }
  float sx = screenWidth / referenceResolution.x, sy = screenHeight / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      // The smaller ratio, so the whole reference area fits; Shrink takes the larger, so the
      // canvas never exceeds the reference.
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blend in log space so that 0.5 treats halving and doubling alike.
      float m = Mathf::Clamp01(matchWidthOrHeight);
      float lw = std::log2(sx), lh = std::log2(sy);
      // Ratios of 0.5 and 2 with m = 0.5 give logs -1 and 1, hence 2^0 = 1; a plain average would
      // give 1.25.
      return std::pow(2.0f, lw + (lh - lw) * m);
    }
  }
}

Rect CanvasScaler::LetterboxViewport(float screenWidth, float screenHeight) const {
  Rect whole{0, 0, 1, 1};
  if (!letterbox || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
      screenHeight <= 0) {
    return whole;
  }
  // The reference's height at full screen width, as a share of the screen height. For 1080 x 1920
  // on 1080 x 2400 this is 0.8, leaving 0.1 free above and below; on a screen wider in shape than
  // the reference it passes 1 and no bars are needed.
  float band = screenWidth * referenceResolution.y / referenceResolution.x / screenHeight;
  if (band >= 1) return whole;
  return Rect{0, (1 - band) * 0.5f, 1, band};
}

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  // No canvas on this object gives null, the same answer as for an overlay.
  return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::OnEnable() {
  Prune(RaycasterRegistry());
  RaycasterRegistry().push_back(Ref<GraphicRaycaster>(this));
}

void GraphicRaycaster::OnDisable() {
  Prune(RaycasterRegistry(), this);
}

std::vector<GraphicRaycaster*> GraphicRaycaster::AllEnabled() {
  Prune(RaycasterRegistry());
  std::vector<GraphicRaycaster*> out;
  for (const auto& r : RaycasterRegistry()) {
    if (r->isActiveAndEnabled()) out.push_back(r.Get());
  }
  return out;
}

namespace SafeArea {
Rect Get() {
  return Screen::SafeArea();
}
void Set(Rect area) {
  Screen::SetSafeArea(area);
}
void Reset() {
  Screen::SetSafeArea(std::nullopt);
}
}  // namespace SafeArea

}  // namespace platform
