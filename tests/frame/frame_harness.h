#pragma once
// Test harness for frame services: a host component for runs, and a driver that runs a callback in
// the update phase of the next frame.
#include <functional>
#include <ostream>
#include <string>

#include "platform/core/engine.h"
#include "support/engine_fixture.h"

namespace frametest {

class Host : public platform::Component {};

class Driver : public platform::Component {
 public:
  std::function<void()> once;
  void Update() override {
    auto run = std::move(once);
    once = nullptr;
    if (run) run();
  }
};

// Where a callback ran.
struct When {
  long frame = -1;    // -1: never ran
  std::string phase;  // "call" (inside the scheduling call), "update" or "end" (end of frame)
  friend bool operator==(const When&, const When&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const When& w) {
  return os << "{" << w.frame << ", " << w.phase << "}";
}

// A fresh engine with a host component.
class FrameTest : public testsupport::EngineTest {
 protected:
  Host* host = platform::GameObject::Create("host")->AddComponent<Host>();
};

}  // namespace frametest
