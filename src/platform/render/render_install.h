#pragma once
// Puts a renderer into the engine's frame: the backend becomes the current one and a render-phase
// hook runs Renderer::RenderFrame (collectors, sort, flush) once a frame.
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/render.h"

namespace platform {

HookToken InstallRenderer(Engine& engine, std::unique_ptr<RenderBackend> backend);

}  // namespace platform
