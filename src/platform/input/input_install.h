#pragma once
// Puts polled input into the engine's frame: in the input phase the hook runs the event source's
// pump (the SDL window's, or nothing for headless runs and tests that push events themselves),
// applies the queued events with Input::BeginFrame, then hands this frame's focus and pause events
// to the engine (Engine::SendApplicationFocus / SendApplicationPause, in arrival order) and a Quit
// event to Engine::Quit.
#include <functional>

#include "platform/core/engine.h"

namespace platform {

HookToken InstallInput(Engine& engine, std::function<void()> pump = {});

}  // namespace platform
