// The scratch cover's erasing: one drag step (the new point and eleven curve points) on an opaque
// 512 x 512 cover with the shipped brush of 50, and one measurement of the cleared share at several
// cover sizes, which must not depend on the size.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "reward/cashout/erase_mask.h"

namespace {

using platform::Rgba;
using platform::Texture;

constexpr Rgba kOpaque{180, 180, 180, 255};

reward::cashout::EraseMask* Cover(int side) {
  platform::GameObject* go = platform::GameObject::Create("Cover", nullptr, true);
  go->AddComponent<platform::RawImage>();
  auto* mask = go->AddComponent<reward::cashout::EraseMask>();
  mask->EraseInit(std::make_shared<Texture>(side, side, kOpaque));
  return mask;
}

void BM_EraseDragStep512(benchmark::State& state) {
  platform::Log::SetEchoToStderr(false);
  platform::Engine engine;
  reward::cashout::EraseMask* mask = Cover(512);
  // Moves of 130 px back and forth: every step erases 12 points.
  mask->DragTo({-65, 0});
  float x = 65;
  int steps = 0;
  for (auto _ : state) {
    mask->DragTo({x, static_cast<float>((steps % 9) * 20 - 80)});
    x = -x;
    if (++steps % 64 == 0) {
      state.PauseTiming();
      mask->MyTex->Fill(kOpaque);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_EraseDragStep512)->Unit(benchmark::kMicrosecond);

void BM_EraseMeasurement(benchmark::State& state) {
  platform::Log::SetEchoToStderr(false);
  platform::Engine engine;
  reward::cashout::EraseMask* mask = Cover(static_cast<int>(state.range(0)));
  mask->rate = 101;  // never ends, so every call measures
  mask->colorA = 1234;
  for (auto _ : state) {
    mask->getTransparentPercent();
    benchmark::DoNotOptimize(mask->curFate);
  }
}
BENCHMARK(BM_EraseMeasurement)->Arg(64)->Arg(512)->Arg(2048);

}  // namespace
