// A 300-object UI scene: one ray cast at a point under many graphics, and one whole frame with the
// null render backend (input, layout, canvas walk, meshes, sort and flush).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_install.h"
#include "platform/render/null_backend.h"
#include "platform/render/render_install.h"
#include "platform/system/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui.h"

namespace {

using namespace platform;

// 20 panels of 15 objects: a panel image, a vertical layout of 10 rows (image + button) and 4 texts.
struct Scene {
  // As a member, the engine is built before the constructor body runs, so the installs below have
  // a live engine to attach to.
  Engine engine;
  Scene() {
    Log::SetEchoToStderr(false);
    // Screen, Input and Renderer are reached through static calls, so their state could carry over
    // from a scene built earlier in the same process. The resets come before the installs, so they
    // cannot undo them.
    Screen::Reset();
    Input::Reset();
    Renderer::Reset();
    InstallInput(engine);
    Ui::Install(engine);
    InstallRenderer(engine, std::make_unique<NullBackend>());
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* cgo = GameObject::Create("Canvas", nullptr, true);
    cgo->AddComponent<Canvas>();
    cgo->AddComponent<CanvasScaler>();
    cgo->AddComponent<GraphicRaycaster>();
    for (int p = 0; p < 20; ++p) {
      GameObject* panel = GameObject::Create("Panel", &cgo->transform(), true);
      RectTransform* prt = panel->rectTransform();
      prt->sizeDelta = {500, 700};
      // The steps of 60 and 50 are small beside a panel of 500 by 700, so the panels overlap
      // heavily and one point lies under many of them. Panel 7, for example, has column 3 and row
      // 1 and lands at (90, -50).
      prt->anchoredPosition = {static_cast<float>((p % 4) * 60 - 90), static_cast<float>((p / 4) * 50 - 100)};
      panel->AddComponent<Image>()->color = Color{0.2f, 0.3f, 0.5f, 1};
      auto* group = panel->AddComponent<VerticalLayoutGroup>();
      // Ten rows of preferred height 40 with nine gaps of 4 ask for 436 of the panel's 700 units.
      group->SetSpacing(4);
      group->SetChildControlHeight(true);
      group->SetChildForceExpandHeight(false);
      for (int i = 0; i < 10; ++i) {
        GameObject* row = GameObject::Create("Row", &panel->transform(), true);
        row->AddComponent<Image>();
        row->AddComponent<LayoutElement>()->SetPreferredHeight(40);
        if (i % 2 == 0) row->AddComponent<Button>();
      }
      for (int t = 0; t < 4; ++t) {
        GameObject* label = GameObject::Create("Label", &panel->transform(), true);
        // The labels opt out of the vertical layout, so it has just the ten rows to stack.
        label->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
        auto* text = label->AddComponent<Text>();
        text->SetFontSize(28);
        text->SetText("Label " + std::to_string(t));
        // With the labels out of the ray cast, hits come from the panel and row images, at most
        // 220 of them.
        text->raycastTarget = false;
      }
    }
    // Stepping here, outside the timed loops, keeps first-time work out of the measurements.
    engine.Step(2);
  }
  // This body runs before the engine member is destroyed, so the renderer and input are reset
  // while the engine still exists.
  ~Scene() {
    Renderer::Reset();
    Input::Reset();
  }
};

void BM_UiRaycastAll300(benchmark::State& state) {
  Scene scene;
  std::vector<RaycastResult> hits;
  std::size_t n = 0;
  for (auto _ : state) {
    EventSystem::RaycastAll({540, 960}, hits);
    n = hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(n);
}
BENCHMARK(BM_UiRaycastAll300)->Unit(benchmark::kMicrosecond);

void BM_UiFrame300NullBackend(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.engine.Step();
  // The cast is valid because Scene installed a NullBackend; a change of backend there has to be
  // made here too.
  state.counters["draws"] = static_cast<double>(static_cast<NullBackend&>(Renderer::Backend()).stats().draws);
}
BENCHMARK(BM_UiFrame300NullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace
