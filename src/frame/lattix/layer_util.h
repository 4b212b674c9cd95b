#pragma once
// Moves an object tree to a drawing layer.
#include "platform/core/scene.h"

namespace frame {

class LayerUtil {
 public:
  // Sets `layer` on `go` and on every descendant that is active in the hierarchy; inactive ones
  // (and everything below them) keep their layers. Nothing for a null object.
  static void SetAllLayer(platform::GameObject* go, int layer);
};

}  // namespace frame
