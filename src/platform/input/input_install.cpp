/*
 * Registers a single input-phase hook that refreshes the polled state and then forwards focus,
 * pause and quit events to the engine. The pump runs before BeginFrame, so what it pushes counts
 * for this same frame.
 */
#include "platform/input/input_install.h"

#include "platform/input/input.h"

namespace platform {

HookToken InstallInput(Engine& engine, std::function<void()> pump) {
  // The hook keeps this raw pointer, so the engine must outlive it.
  Engine* e = &engine;
  return engine.AddHook(FramePhase::Input, [e, pump = std::move(pump)]() {
    if (pump) pump();
    Input::BeginFrame();
    // Copy: a focus handler may push events for the next frame.
    std::vector<InputEvent> events = Input::FrameEvents();
    for (const InputEvent& ev : events) {
      switch (ev.kind) {
        case InputEvent::Kind::FocusLost:
          e->SendApplicationFocus(false);
          break;
        case InputEvent::Kind::FocusGained:
          e->SendApplicationFocus(true);
          break;
        case InputEvent::Kind::Pause:
          e->SendApplicationPause(true);
          break;
        case InputEvent::Kind::Resume:
          e->SendApplicationPause(false);
          break;
        case InputEvent::Kind::Quit:
          e->Quit();
          break;
        // Pointer, key and text events were already applied by BeginFrame.
        default:
          break;
      }
    }
  });
}

}  // namespace platform
