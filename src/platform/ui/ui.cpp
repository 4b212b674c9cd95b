#include "platform/ui/ui.h"

#include <cmath>
#include <memory>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/ui_tree.h"

namespace platform {
namespace Ui {

void ProcessInput() {
  Canvas::Roots();  // follow screen changes before hit tests
  if (EventSystem* es = EventSystem::current()) es->Process();
}

void RebuildLayouts() {
  Canvas::Roots();
  LayoutRebuilder::RebuildDirty();
}

namespace {

// A UI graphic's hole cover names its hole in the local space of its root canvas, as the canvas's
// own shaders do; the renderer shades in screen pixels, so the draw item gets a converted copy.
std::shared_ptr<const Material> HoleInScreenPixels(const std::shared_ptr<Material>& m, const Canvas& root,
                                                   const Camera* cam) {
  const Vector4 c = m->GetVector("_Center");
  const float r = m->GetFloat("_Radius");
  const Transform& t = root.transform();
  const Vector2 centre = UiTree::ToScreen(cam, t.TransformPoint(Vector3{c.x, c.y, 0}));
  const Vector2 rim = UiTree::ToScreen(cam, t.TransformPoint(Vector3{c.x + r, c.y, 0}));
  auto screen = std::make_shared<Material>(*m);
  screen->SetVector("_Center", Vector4{centre.x, centre.y, 0, 0});
  screen->SetFloat("_Radius", std::hypot(rim.x - centre.x, rim.y - centre.y));
  return screen;
}

}  // namespace

int SubmitDrawItems(RenderQueue& queue) {
  int count = 0;
  // The walk's list is kept from frame to frame; a nested call gets a fresh one.
  static std::vector<UiGraphicNode> spareNodes;
  std::vector<UiGraphicNode> nodes = std::move(spareNodes);
  int sequence = 0;
  for (Canvas* root : Canvas::Roots()) {
    const Camera* cam = root->eventCamera();
    nodes.clear();
    UiTree::CollectForDrawing(*root, nodes, sequence);
    // A camera draws the canvases on the layers it sees.
    if (cam && (cam->cullingMask & Layers::Mask(root->gameObject().layer())) == 0) continue;
    const UiTree::ScreenMap toScreen(cam);
    const Canvas* scaled = nullptr;
    float scale = 1.0f;
    for (const UiGraphicNode& n : nodes) {
      if (!n.draw || n.alpha <= 0) continue;
      if (n.clip && (n.clip->width <= 0 || n.clip->height <= 0)) continue;
      if (n.canvas != scaled) {
        scaled = n.canvas;
        scale = scaled ? scaled->scaleFactor() : 1.0f;
      }
      DrawItem item;
      item.mesh = queue.TakeMesh();
      Mesh& mesh = item.mesh;
      n.graphic->PopulateMesh(mesh, n.rect, scale);
      if (mesh.Empty()) {
        queue.GiveBack(std::move(mesh));
        continue;
      }
      if (n.meshEffects) {
        for (const auto& c : n.graphic->gameObject().components()) {
          UIBehaviour* ui = UIBehaviour::From(c.get());
          if (ui && (ui->uiKind() & UIBehaviour::kMeshEffect) && ui->IsAlive() && ui->enabled()) {
            static_cast<BaseMeshEffect*>(ui)->ModifyMesh(mesh);
          }
        }
      }
      for (Vertex& v : mesh.vertices) v.position = toScreen(n.world.Apply(v.position));
      item.texture = n.graphic->mainTexture();
      item.material = n.graphic->material;
      if (n.graphic->material && n.graphic->material->shader == ShaderKind::HoleCover) {
        item.material = HoleInScreenPixels(n.graphic->material, *root, cam);
      }
      item.clip = n.clip;
      item.alpha = n.alpha;
      item.key = n.key;
      queue.Submit(std::move(item));
      ++count;
    }
  }
  nodes.clear();
  spareNodes = std::move(nodes);
  return count;
}

Hooks Install(Engine& engine) {
  Hooks h;
  h.input = engine.AddHook(FramePhase::Input, [] { ProcessInput(); });
  h.layout = engine.AddHook(FramePhase::Layout, [] { RebuildLayouts(); });
  // One collector for the process; re-added because Renderer::Reset drops collectors.
  static std::uint64_t collector = 0;
  if (collector) Renderer::RemoveCollector(collector);
  collector = Renderer::AddCollector([](RenderQueue& q) { SubmitDrawItems(q); });
  h.collector = collector;
  return h;
}

void Uninstall(Engine& engine, const Hooks& hooks) {
  engine.RemoveHook(hooks.input);
  engine.RemoveHook(hooks.layout);
  if (hooks.collector) Renderer::RemoveCollector(hooks.collector);
}

}  // namespace Ui
}  // namespace platform
