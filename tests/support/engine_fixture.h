#pragma once
// A fresh engine per test, stepping simulated 1/60 s frames, with log lines captured.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace testsupport {

// Forgets all process-wide state when made and when destroyed.
struct FreshProcessState {
  FreshProcessState() { platform::ProcessState::ResetAll(); }
  ~FreshProcessState() { platform::ProcessState::ResetAll(); }
  FreshProcessState(const FreshProcessState&) = delete;
  FreshProcessState& operator=(const FreshProcessState&) = delete;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { platform::Log::SetEchoToStderr(false); }
  ~EngineTest() override { platform::Log::SetEchoToStderr(true); }

  void Step(int frames = 1) { engine.Step(frames); }

  FreshProcessState fresh;    // first, so the reset after the test comes after the engine is gone
  platform::LogCapture logs;  // before the engine, so it outlives the engine's teardown logging
  platform::Engine engine;
};

}  // namespace testsupport
