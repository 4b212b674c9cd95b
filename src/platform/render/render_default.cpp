/*
 * Supplies a fresh NullBackend of default size on each call, so its counts start at zero.
 */
#include "platform/render/null_backend.h"
#include "platform/render/render.h"

namespace platform::Renderer {

std::unique_ptr<RenderBackend> MakeDefaultBackend() {
  return std::make_unique<NullBackend>();
}

}  // namespace platform::Renderer
