#pragma once
// One walk over a root canvas's subtree that composes transforms, canvas groups, masks and sorting
// once per object. Drawing and ray casts both use it, so they agree on what is where.
#include <optional>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_util.h"

namespace platform {

class Graphic;

struct UiGraphicNode {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;               // nearest enabled canvas
  GraphicRaycaster* raycaster = nullptr;  // that canvas's enabled raycaster, or null
  const Camera* camera = nullptr;         // null: overlay
  UiMatrix world;
  Rect rect;                 // local rectangle
  std::optional<Rect> clip;  // screen pixels
  float alpha = 1;           // canvas groups multiplied
  bool blocksRaycasts = true;
  bool draw = true;          // false for a mask graphic that is not shown
  bool meshEffects = false;  // its object has an enabled mesh effect
  SortKey key;
  int depth = 0;
};

namespace UiTree {
// Every enabled graphic under `root` in draw order. `sequence` numbers the graphics in hierarchy
// order and carries on across root canvases (walk them in Canvas::Roots() order).
void CollectForDrawing(Canvas& root, std::vector<UiGraphicNode>& out, int& sequence);
// The raycast-target graphics under `root` that contain the screen point, honouring groups and masks,
// in draw order.
void CollectHits(Canvas& root, Vector2 screenPoint, std::vector<UiGraphicNode>& out, int& sequence);
// World to screen pixels for a node's camera.
Vector2 ToScreen(const Camera* cam, Vector3 world);

// ToScreen for many points of one canvas: the camera is read once.
class ScreenMap {
 public:
  explicit ScreenMap(const Camera* cam);
  Vector2 operator()(Vector3 world) const {
    if (!cam_) return {world.x, world.y};
    Vector3 s = mapping_.Apply(world);
    return {s.x, s.y};
  }

 private:
  const Camera* cam_;
  Camera::ScreenMapping mapping_;
};
}  // namespace UiTree

}  // namespace platform
