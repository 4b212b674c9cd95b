// One frame of 300 textured quads (a UI screen's worth: 64 x 64 sprites, some translucent, some
// shaded, some clipped) on a 1080 x 1920 screen, through the queue's sort and flush.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/render/null_backend.h"
#include "platform/render/software_backend.h"
#include "platform/render/sprite_loader.h"

namespace {

using namespace platform;

// The scene is the same on every call, as all variation comes from the index, so both backends
// draw identical work.
std::vector<DrawItem> Scene() {
  auto sprite = SpriteFromDescriptorText(
      R"({"shape": "roundedRect", "size": 64, "cornerRadius": 16, "gradient": {"type": "linear", "from": "#FFF59D",
          "to": "#FB8C00"}, "border": {"width": 3, "color": "#E65100"}})");
  auto grey = std::make_shared<Material>();
  grey->shader = ShaderKind::Greyscale;
  std::vector<DrawItem> items;
  for (int i = 0; i < 300; ++i) {
    DrawItem d;
    // The moduli keep every quad on the screen: x + 64 stays below 1064 and y + 64 below 1904.
    // Quad 17 has x = 1139 % 1000 = 139.
    float x = static_cast<float>((i * 67) % 1000), y = static_cast<float>((i * 131) % 1840);
    d.mesh.AddRect({x, y, 64, 64}, Color{1, 1, 1, i % 3 == 0 ? 0.7f : 1.0f});
    d.texture = sprite->texture;
    if (i % 10 == 0) d.material = grey;
    if (i % 7 == 0) d.clip = Rect{x + 8, y + 8, 48, 48};
    // The first five orders are 0, 2, 4, 1 and 3, so the queue has sorting to do; the sequence
    // tells apart quads of equal order.
    d.key.order = (i * 37) % 5;  // unsorted submission
    d.key.sequence = i;
    items.push_back(std::move(d));
  }
  return items;
}

void RunFrames(benchmark::State& state, RenderBackend& backend) {
  auto scene = Scene();
  RenderQueue queue;
  for (auto _ : state) {
    // The scene is built once outside the timing, but submitting it again for each frame is part
    // of the measured cost.
    for (const auto& item : scene) queue.Submit(item);
    queue.Flush(backend, Color{0.9f, 0.95f, 1, 1});
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.size()));
}

void BM_NullBackendFrame300Quads(benchmark::State& state) {
  NullBackend backend;
  RunFrames(state, backend);
}
BENCHMARK(BM_NullBackendFrame300Quads)->Unit(benchmark::kMicrosecond);

// The backend is constructed before the timed loop, so setting up its screen is not counted.
void BM_SoftwareFrame300Quads(benchmark::State& state) {
  SoftwareBackend backend(1080, 1920);
  RunFrames(state, backend);
}
BENCHMARK(BM_SoftwareFrame300Quads)->Unit(benchmark::kMillisecond);

}  // namespace
