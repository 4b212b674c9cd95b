// One scroll step of a recycling grid of 3 x 6 cells over 10,000 records: the content moves by a
// fraction of a row and the grid moves and refills the cells that left its window.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/system/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui.h"
#include "reward/core/qn_scroll_grid_vertical.h"

namespace {

using namespace platform;

void BM_GridScrollStep(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Screen::Reset();
  Engine engine;
  Ui::Install(engine);
  GameObject* cgo = GameObject::Create("Canvas", nullptr, true);
  cgo->AddComponent<Canvas>();
  GameObject* gridGo = GameObject::Create("Grid", &cgo->transform(), true);
  gridGo->rectTransform()->sizeDelta = {300, 500};
  gridGo->AddComponent<ScrollRect>()->movementType = ScrollRect::MovementType::Unrestricted;
  auto* grid = gridGo->AddComponent<reward::QnScrollGridVertical>();
  GameObject* cell = GameObject::Create("Cell", &gridGo->transform(), true);
  cell->rectTransform()->sizeDelta = {100, 90};
  cell->AddComponent<Image>();
  grid->tempCell = cell;
  grid->spacing = 10;
  grid->SetCellCount(10000);
  long filled = 0;
  grid->AddCellListener([&filled](reward::QnScrollGridCell& c) { filled += c.index(); });
  RectTransform* content = grid->scrollRect->content.Get();
  const float top = content->anchoredPosition.y;
  const float range = content->rect().height - 500;
  float y = 0;
  for (auto _ : state) {
    y += 37;
    if (y > range) y = 0;
    content->anchoredPosition = {0, top + y};
    grid->scrollRect->onValueChanged.Invoke({0, 0});
  }
  benchmark::DoNotOptimize(filled);
  state.counters["cells"] = static_cast<double>(grid->cellList.size());
}
BENCHMARK(BM_GridScrollStep);

}  // namespace
