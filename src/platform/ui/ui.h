#pragma once
// The UI toolkit's frame work, installed on an engine:
// - Input phase: the current EventSystem processes Input::FrameEvents() (after the input source's
//   own hook, which must be installed first so the frame's events are applied).
// - Layout phase: root canvases follow the screen and their scalers, then dirty layouts rebuild.
// - Render: a renderer collector (Renderer::AddCollector) submits every root canvas's graphics in
//   draw order when the renderer's frame runs, whatever the hook order.
#include "platform/core/engine.h"
#include "platform/render/render.h"

namespace platform {

namespace Ui {
struct Hooks {
  HookToken input = 0, layout = 0;
  std::uint64_t collector = 0;
};
// Call after InstallInput, so the frame's events are applied when the event system reads them.
Hooks Install(Engine& engine);
void Uninstall(Engine& engine, const Hooks& hooks);

// The work of each hook, callable on its own (tests, the headless driver).
void ProcessInput();
void RebuildLayouts();
// Submits every root canvas's draw items; returns how many.
int SubmitDrawItems(RenderQueue& queue);
}  // namespace Ui

}  // namespace platform
