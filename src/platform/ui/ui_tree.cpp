/*
 * Flattens the object tree under a root canvas into a list of graphic nodes, either for drawing or
 * for finding what lies under a screen point. Both uses go through Run, which sets up the camera,
 * the point and the root's sorting, then Walker::Visit recurses depth first, parent before
 * children. Inherited state travels down by value, while one sequence counter numbers the graphics
 * across roots, so a caller passes the same counter for every root of a pass. Raycasts turn the
 * hit nodes into unsorted results, and RaycastHitsBefore defines their front-to-back order.
 */
#include "platform/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace platform {
namespace {

// What a subtree inherits. Visit takes it by value, so an object's changes reach its own graphic
// and its descendants but not its siblings.
struct WalkState {
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  // In screen coordinates; no value means unclipped, which differs from a zero-sized clip.
  std::optional<Rect> clip;
  float alpha = 1;
  bool blocks = true;
  int overlay = 0;
  int layerIndex = 0;
  int order = 0;
};

struct Walker {
  const Camera* cam = nullptr;
  UiTree::ScreenMap toScreen{nullptr};
  bool hits = false;
  Vector2 screen;
  Vector2 world;  // the screen point in the canvas plane
  std::vector<UiGraphicNode>* out = nullptr;
  int sequence = 0;

  // Axis-aligned box around the four transformed corners. A rotated rect gets a larger box: 100 x
  // 100 turned by 45 degrees clips to about 141 x 141.
  Rect ScreenBounds(const UiMatrix& m, const Rect& r) const {
    Vector2 pts[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
    for (Vector2 p : pts) {
      Vector2 s = toScreen(m.Apply(p));
      x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
  }

  // Rects that don't overlap give zero size, not a negative one: spans 0..10 and 20..30 yield x0 =
  // 20, x1 = 10 and width 0.
  static Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }

  void Visit(GameObject& g, const UiMatrix& parentWorld, const Rect& parentRect, WalkState st, bool isRoot) {
    // Skips the whole subtree, whose graphics take no sequence numbers.
    if (!g.activeInHierarchy()) return;
    Transform& t = g.transform();
    UiMatrix local;
    Rect rect;
    if (isRoot) {
      local = UiMatrix::OfTransform(t);
      if (t.isRect()) rect = static_cast<RectTransform&>(t).rect();
    } else if (t.isRect()) {
      auto& rt = static_cast<RectTransform&>(t);
      local = UiMatrix::LocalToParent(rt, parentRect);
      rect = RectInParent(rt, parentRect);
    } else {
      Vector3 p = t.localPosition(), s = t.localScale();
      float rad = t.rawLocalEulerAngles().z * Mathf::Deg2Rad;
      float cs = std::cos(rad), sn = std::sin(rad);
      // Scale first, then rotation about z, then translation; other rotation axes are ignored. At
      // 90 degrees with scale (2, 3) the first four terms are about 0, 2, -3, 0.
      local = UiMatrix{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, p.z};
    }
    UiMatrix world = isRoot ? local : parentWorld.Then(local);

    Graphic* graphic = nullptr;
    bool mask = false, rectMask = false, showMaskGraphic = true, meshEffects = false;
    const auto& comps = g.components();
    for (std::size_t i = 1; i < comps.size(); ++i) {
      UIBehaviour* ui = UIBehaviour::From(comps[i].get());
      if (!ui || !ui->IsAlive()) continue;
      unsigned kind = ui->uiKind();
      if (kind == 0) continue;
      if (kind & UIBehaviour::kCanvas) {
        // A disabled root canvas hides its subtree; a disabled nested one leaves its graphics to
        // the canvas above.
        if (!ui->enabled()) {
          if (isRoot) return;
          continue;
        }
        auto* cv = static_cast<Canvas*>(ui);
        st.canvas = cv;
        // A nested canvas doesn't inherit the raycaster above it: without an enabled one of its
        // own, its graphics still draw but can't be hit.
        st.raycaster = nullptr;
        for (std::size_t k = 1; k < comps.size(); ++k) {
          UIBehaviour* other = UIBehaviour::From(comps[k].get());
          if (other && other->IsAlive() && (other->uiKind() & UIBehaviour::kRaycaster) && other->enabled()) {
            st.raycaster = static_cast<GraphicRaycaster*>(other);
            break;
          }
        }
        // The root's layer and order were already set by Run; a nested canvas keeps the inherited
        // ones unless it overrides them.
        if (!isRoot && cv->overrideSorting) {
          st.layerIndex = cv->sortingLayerIndex();
          st.order = cv->sortingOrder;
        }
        continue;
      }
      if (!ui->enabled()) continue;
      if (kind & UIBehaviour::kCanvasGroup) {
        auto* cg = static_cast<CanvasGroup*>(ui);
        // Replaces the inherited values instead of combining them: under a parent alpha of 0.5, a
        // group at 0.5 gives 0.5 here and 0.25 otherwise.
        if (cg->ignoreParentGroups) {
          st.alpha = cg->alpha;
          st.blocks = cg->blocksRaycasts;
        } else {
          st.alpha *= cg->alpha;
          st.blocks = st.blocks && cg->blocksRaycasts;
        }
      } else if (kind & UIBehaviour::kGraphic) {
        if (!graphic) graphic = static_cast<Graphic*>(ui);
      } else if (kind & UIBehaviour::kMask) {
        mask = true;
        showMaskGraphic = static_cast<Mask*>(ui)->showMaskGraphic;
      } else if (kind & UIBehaviour::kRectMask) {
        rectMask = true;
      }
      // Tested outside the chain above, so a component that is also a graphic or a mask still
      // counts as a mesh effect.
      if (kind & UIBehaviour::kMeshEffect) meshEffects = true;
    }

    // Kept apart from st.clip because a mask limits its children, not the drawing of its own
    // graphic. A Mask needs an enabled graphic to clip; a rect mask doesn't.
    std::optional<Rect> childClip = st.clip;
    if ((mask && graphic) || rectMask) {
      Rect b = ScreenBounds(world, rect);
      childClip = st.clip ? Intersect(*st.clip, b) : b;
    }

    if (graphic) {
      // Taken even when the graphic isn't emitted. A hit pass may skip masked subtrees, so its
      // numbers can differ from the drawing pass, but the relative order stays the same.
      int depth = sequence++;
      bool emit = true;
      if (hits) {
        emit = graphic->raycastTarget && st.blocks && st.raycaster && Contains(childClip) &&
               Hit(*graphic, world, rect);
      }
      if (emit) {
        UiGraphicNode n;
        n.graphic = graphic;
        n.canvas = st.canvas;
        n.raycaster = st.raycaster;
        n.camera = cam;
        n.world = world;
        n.rect = rect;
        n.clip = st.clip;
        n.alpha = st.alpha;
        n.blocksRaycasts = st.blocks;
        // A hidden mask graphic is still emitted, so it can take hits without being drawn.
        n.draw = !(mask && !showMaskGraphic);
        n.meshEffects = meshEffects;
        n.key = SortKey{st.overlay, st.layerIndex, st.order, depth};
        n.depth = depth;
        out->push_back(n);
      }
    }
    // Nothing under a mask that misses the point can be hit.
    if (hits && childClip && !Contains(childClip)) return;
    for (const auto& child : g.children()) {
      Visit(*child, world, rect,
            WalkState{st.canvas, st.raycaster, childClip, st.alpha, st.blocks, st.overlay, st.layerIndex,
                      st.order},
            false);
    }
  }

  bool Contains(const std::optional<Rect>& clip) const {
    if (!clip) return true;
    return screen.x >= clip->x && screen.x <= clip->x + clip->width && screen.y >= clip->y &&
           screen.y <= clip->y + clip->height;
  }

  // The point is tested in the graphic's own space, so rotated and scaled graphics hit exactly. A
  // matrix with no inverse, as with zero scale, never hits. The parameter hides the member of the
  // same name, hence this->world.
  bool Hit(const Graphic& g, const UiMatrix& world, const Rect& rect) const {
    UiMatrix inv;
    if (!world.Invert(inv)) return false;
    Vector3 l = inv.Apply(this->world);
    Vector2 p{l.x, l.y};
    return rect.Contains(p) && g.IsRaycastLocationValid(p);
  }
};

void Run(Canvas& root, std::vector<UiGraphicNode>& out, bool hits, Vector2 screen, int& sequence) {
  Walker w;
  w.sequence = sequence;
  w.cam = root.eventCamera();
  w.toScreen = UiTree::ScreenMap(w.cam);
  w.hits = hits;
  w.screen = screen;
  w.out = &out;
  if (w.cam) {
    // Outside the camera's viewport nothing can be hit; the counter is left unchanged.
    if (hits && !w.cam->pixelRect().Contains(screen)) return;
    Vector3 cp = w.cam->transform().position();
    // Depth of the canvas plane along z, which ScreenToWorldPoint needs: a canvas at z 0 and a
    // camera at z -10 give 10.
    float dist = root.transform().position().z - cp.z;
    Vector3 wp = w.cam->ScreenToWorldPoint({screen.x, screen.y, dist});
    w.world = {wp.x, wp.y};
  } else {
    // Without a camera, canvas units are screen pixels.
    w.world = screen;
  }
  WalkState st;
  st.overlay = w.cam ? 0 : 1;
  st.layerIndex = root.sortingLayerIndex();
  st.order = root.sortingOrder;
  w.Visit(root.gameObject(), UiMatrix{}, Rect{}, st, true);
  sequence = w.sequence;
}

}  // namespace

namespace UiTree {

Vector2 ToScreen(const Camera* cam, Vector3 world) {
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

ScreenMap::ScreenMap(const Camera* cam) : cam_(cam) {
  if (cam) mapping_ = cam->WorldToScreenMapping();
}

// The empty point is never tested, since hits is off.
void CollectForDrawing(Canvas& root, std::vector<UiGraphicNode>& out, int& sequence) {
  Run(root, out, false, {}, sequence);
}

void CollectHits(Canvas& root, Vector2 screenPoint, std::vector<UiGraphicNode>& out, int& sequence) {
  Run(root, out, true, screenPoint, sequence);
}

}  // namespace UiTree

// True when a is in front of b; equal hits give false, as a sort needs. Earlier keys win outright:
// order 5 with depth 2 comes before order 3 with depth 90. Depths are unique within one
// CollectRaycastResults call, so distance only decides between hits of separate calls.
bool RaycastHitsBefore(const RaycastResult& a, const RaycastResult& b) {
  if (a.overlay != b.overlay) return a.overlay;
  if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.distance < b.distance;
}

namespace detail {
// Hits of every graphic under the root canvases, optionally only through one raycaster.
void CollectRaycastResults(Vector2 screen, const GraphicRaycaster* only,
                           std::vector<RaycastResult>& results) {
  std::vector<UiGraphicNode> nodes;
  int sequence = 0;
  for (Canvas* root : Canvas::Roots()) {
    nodes.clear();
    UiTree::CollectHits(*root, screen, nodes, sequence);
    // Checked after the walk so that the counter advances the same way whichever raycaster is
    // asked for.
    if (only && only->canvas() && only->canvas()->rootCanvas() != root) continue;
    const Camera* cam = root->eventCamera();
    for (const UiGraphicNode& n : nodes) {
      if (only && n.raycaster != only) continue;
      RaycastResult r;
      r.gameObject = Ref<GameObject>(&n.graphic->gameObject());
      r.module = Ref<GraphicRaycaster>(n.raycaster);
      r.depth = n.depth;
      r.sortingLayer = n.key.layerIndex;
      r.sortingOrder = n.key.order;
      r.overlay = cam == nullptr;
      r.cameraDepth = cam ? cam->depth : 0;
      r.screenPosition = screen;
      Vector3 origin = n.world.Apply({0, 0});
      // Measured along z from the graphic's own origin, so graphics at different z in one canvas
      // get different distances.
      r.distance = cam ? origin.z - cam->transform().position().z : 0;
      if (cam) {
        Vector3 wp = cam->ScreenToWorldPoint({screen.x, screen.y, r.distance});
        r.worldPosition = {wp.x, wp.y, origin.z};
      } else {
        r.worldPosition = {screen.x, screen.y, origin.z};
      }
      results.push_back(r);
    }
  }
}
}  // namespace detail

// Appends to results without clearing or sorting them.
void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
  detail::CollectRaycastResults(screenPoint, this, results);
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  Raycast(data.position, results);
}

}  // namespace platform
