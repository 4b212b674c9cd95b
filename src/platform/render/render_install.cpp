/*
 * Connects the renderer to the engine's frame; a null backend here keeps the current one, whereas
 * SetBackend would restore the default.
 */
#include "platform/render/render_install.h"

namespace platform {

HookToken InstallRenderer(Engine& engine, std::unique_ptr<RenderBackend> backend) {
  if (backend) Renderer::SetBackend(std::move(backend));
  return engine.AddHook(FramePhase::Render, []() { Renderer::RenderFrame(); });
}

}  // namespace platform
