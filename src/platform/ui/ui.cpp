#include "platform/ui/ui.h"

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

int SubmitDrawItems(RenderQueue& queue) {
  int count = 0;
  std::vector<UiGraphicNode> nodes;
  Mesh local;
  int sequence = 0;
  for (Canvas* root : Canvas::Roots()) {
    const Camera* cam = root->eventCamera();
    nodes.clear();
    UiTree::CollectForDrawing(*root, nodes, sequence);
    // A camera draws the canvases on the layers it sees.
    if (cam && (cam->cullingMask & Layers::Mask(root->gameObject().layer())) == 0) continue;
    for (const UiGraphicNode& n : nodes) {
      if (!n.draw || n.alpha <= 0) continue;
      if (n.clip && (n.clip->width <= 0 || n.clip->height <= 0)) continue;
      local.vertices.clear();
      local.indices.clear();
      float scale = n.canvas ? n.canvas->scaleFactor() : 1.0f;
      n.graphic->PopulateMesh(local, n.rect, scale);
      if (local.Empty()) continue;
      for (const auto& c : n.graphic->gameObject().components()) {
        UIBehaviour* ui = UIBehaviour::From(c.get());
        if (ui && (ui->uiKind() & UIBehaviour::kMeshEffect) && ui->IsAlive() && ui->enabled()) {
          static_cast<BaseMeshEffect*>(ui)->ModifyMesh(local);
        }
      }
      DrawItem item;
      item.key = n.key;
      item.mesh.vertices.reserve(local.vertices.size());
      for (const Vertex& v : local.vertices) {
        Vertex s = v;
        s.position = UiTree::ToScreen(cam, n.world.Apply(v.position));
        item.mesh.vertices.push_back(s);
      }
      item.mesh.indices = local.indices;
      item.texture = n.graphic->mainTexture();
      item.material = n.graphic->material;
      item.clip = n.clip;
      item.alpha = n.alpha;
      queue.Submit(std::move(item));
      ++count;
    }
  }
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
