// One headless frame with 1,000 running tweens on 1,000 objects.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/tween/tweening.h"

namespace {

using namespace platform;

void BM_FrameWith1000Tweens(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine engine;
  for (int i = 0; i < 1000; ++i) {
    Transform& t = GameObject::Create("tweened " + std::to_string(i))->transform();
    // A mix of the shortcuts the screens use, long enough to keep running for the whole benchmark.
    switch (i % 4) {
      case 0:
        DOMove(t, {100, 50, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        DOScale(t, 1.2f, 0.8f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        break;
      case 2:
        DOLocalRotate(t, {0, 0, 180}, 2.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
        break;
      default:
        DOLocalMoveY(t, 30, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
        break;
    }
  }
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["tweens"] = static_cast<double>(Tweening::TotalPlayingTweens());
}
BENCHMARK(BM_FrameWith1000Tweens)->Unit(benchmark::kMicrosecond);

// The same with every tween inside a sequence of two steps, as the pop-up openings do.
void BM_FrameWith1000Sequences(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine engine;
  for (int i = 0; i < 1000; ++i) {
    Transform& t = GameObject::Create("sequenced " + std::to_string(i))->transform();
    Sequence s = Tweening::Sequence();
    s.Append(DOScale(t, 1.05f, 0.2f)).Append(DOScale(t, 0.9f, 0.3f)).Join(DOLocalMoveX(t, 10, 0.3f));
    s.SetLoops(-1, LoopType::Yoyo);
  }
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWith1000Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace
