// What idle work adds to a frame: 10,000 tasks that wait (game seconds, real seconds, a promise
// that never settles, another waiting task) and 10,000 tweens still in their delay, none of which
// wakes while measured. `added_us` is the frame's cost over the same engine's frame before they
// were made, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/promise.h"
#include "platform/core/task.h"
#include "platform/tween/tweening.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

class Host : public Component {};

Task WaitGame() {
  co_await WaitForSeconds(1e6f);
}
Task WaitReal() {
  co_await WaitForSecondsRealtime(1e6f);
}
Task WaitPromise(Promise<void> p) {
  co_await p;
}
Task WaitOther() {
  co_await WaitGame();
}

// Median frame time over `frames` frames, in microseconds.
double MedianFrameUs(Engine& engine, int frames) {
  std::vector<double> t;
  t.reserve(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    auto t0 = Clock::now();
    engine.Step();
    t.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  std::nth_element(t.begin(), t.begin() + frames / 2, t.end());
  return t[static_cast<std::size_t>(frames / 2)];
}

void BM_Frame10000IdleTasksAnd10000DelayedTweens(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine engine;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<GameObject*> targets;
  for (int i = 0; i < 100; ++i) targets.push_back(GameObject::Create("target " + std::to_string(i)));
  // A tween and a task make the runners before the baseline is taken.
  DOMoveX(targets[0]->transform(), 1, 1).SetDelay(1e6f);
  StartTask(*host, WaitGame());
  engine.Step(10);
  const double baseline = MedianFrameUs(engine, 2001);

  Promise<void> never;
  for (int i = 0; i < 10000; ++i) {
    switch (i % 4) {
      case 0:
        StartTask(*host, WaitGame());
        break;
      case 1:
        StartTask(*host, WaitReal());
        break;
      case 2:
        StartTask(*host, WaitPromise(never));
        break;
      default:
        StartTask(*host, WaitOther());
        break;
    }
    DOMoveX(targets[static_cast<std::size_t>(i) % targets.size()]->transform(), 10, 1)
        .SetDelay(1e5f + static_cast<float>(i));
  }
  engine.Step(10);
  std::vector<double> frames;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine.Step();
    frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2),
                   frames.end());
  state.counters["baseline_us"] = baseline;
  state.counters["added_us"] = frames[frames.size() / 2] - baseline;
}
BENCHMARK(BM_Frame10000IdleTasksAnd10000DelayedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
