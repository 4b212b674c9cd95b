// Instantiating a template of 200 objects.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/data/template.h"

namespace {

using namespace platform;

// Gives the copy three kinds of field to carry over: a number, a colour and a reference to another
// object.
class Cell : public Component {
 public:
  int value = 0;
  Color tint;
  Ref<GameObject> neighbour;
};

void BM_Instantiate200ObjectTemplate(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Engine engine;
  // The name registered here has to match the "type" string in the document below.
  ComponentRegistry::Register<Cell>("BenchCell", [](Cell& c, Fields& f) {
    f.Field("value", c.value).Field("tint", c.tint).Field("neighbour", c.neighbour);
  });
  json::Value doc = {{"name", "Grid"}, {"rect", true}, {"children", json::Value::array()}};
  // 199 cells and the root make 200 objects. Cell 57 sits at (700, 500), and every cell refers to
  // c0, c0 itself included.
  for (int i = 0; i < 199; ++i) {
    json::Value cell = {
        {"name", "c" + std::to_string(i)},
        {"transform", {{"anchoredPosition", {i % 10 * 100, i / 10 * 100}}}},
        {"components",
         {{{"type", "BenchCell"},
           {"fields", {{"value", i}, {"tint", "#FFCC00"}, {"neighbour", {{"ref", "c0"}}}}}}}}};
    doc["children"].push_back(cell);
  }
  auto tmpl = Templates::Build(doc, "bench");
  for (auto _ : state) {
    GameObject* copy = Instantiate(*tmpl);
    benchmark::DoNotOptimize(copy);
    // Each copy is destroyed with the clock stopped, so copies do not pile up and only Instantiate
    // is measured.
    state.PauseTiming();
    DestroyImmediate(copy);
    engine.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate200ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
