// One headless frame with many active components, or many suspended tasks.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/task.h"

namespace {

using namespace platform;

// Each benchmark builds its own engine, and what it times is whole calls of engine.Step. The first
// two fill the scene before timing starts, with Spinner as a minimal per-frame Update or Loop as a
// minimal resume per frame; the third makes and destroys its objects inside the timed loop.
class Spinner : public Component {
 public:
  float angle = 0;
  void Update() override { angle += Time::deltaTime() * 90.0f; }
};

class Host : public Component {};

// Never returns, so its task is suspended again after each resume; the int behind counter must
// outlive the last step.
Task Loop(int* counter) {
  for (;;) {
    co_await NextFrame();
    ++*counter;
  }
}

void BM_FrameWith1000Components(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine engine;
  for (int i = 0; i < 1000; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWith1000Components)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000SuspendedTasks(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine engine;
  int counter = 0;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  for (int i = 0; i < 1000; ++i) StartTask(*host, Loop(&counter));
  // An untimed step keeps first-frame work out of the measurement.
  engine.Step();
  for (auto _ : state) engine.Step();
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameWith1000SuspendedTasks)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy100Objects(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine engine;
  for (auto _ : state) {
    // Passing the game object removes all of it, not just the Spinner; the step that follows
    // belongs to the measured cost.
    for (int i = 0; i < 100; ++i) Destroy(GameObject::Create("tmp")->AddComponent<Spinner>()->gameObject());
    engine.Step();
  }
}
BENCHMARK(BM_CreateAndDestroy100Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
