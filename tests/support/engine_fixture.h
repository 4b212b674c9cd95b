#pragma once
// A fresh engine per test, stepping simulated 1/60 s frames, with log lines captured.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { platform::Log::SetEchoToStderr(false); }
  ~EngineTest() override { platform::Log::SetEchoToStderr(true); }

  void Step(int frames = 1) { engine.Step(frames); }

  platform::LogCapture logs;  // before the engine, so it outlives the engine's teardown logging
  platform::Engine engine;
};

}  // namespace testsupport
