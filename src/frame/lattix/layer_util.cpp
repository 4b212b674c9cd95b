/*
 * Sets a drawing layer down an object tree, depth first.
 */
#include "frame/lattix/layer_util.h"

namespace frame {

namespace {

void SetActive(platform::GameObject& go, int layer) {
  if (!go.activeInHierarchy()) return;
  go.SetLayer(layer);
  for (const auto& child : go.children()) SetActive(*child, layer);
}

}  // namespace

void LayerUtil::SetAllLayer(platform::GameObject* go, int layer) {
  if (!go) return;
  SetActive(*go, layer);
  // SetActive skips an inactive root, so the root gets its layer here in either case.
  go->SetLayer(layer);
}

}  // namespace frame
