// One log line reaching a log panel that already shows 1001 lines: the stored entry is dropped and
// the oldest line object is reused.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/scene.h"
#include "platform/system/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_log.h"

namespace {

using namespace platform;

// Process-wide state is reset on entry and again at the end, so that neither an earlier benchmark
// nor this one affects the next.
void BM_LogPanelLineAt1001(benchmark::State& state) {
  ProcessState::ResetAll();
  Log::SetEchoToStderr(false);
  {
    // The inner block ends the engine's life before the closing ResetAll, so the state is not
    // reset while an engine still exists.
    Engine engine;
    Ui::Install(engine);
    GameObject* canvas = GameObject::Create("QnLogCanvas", nullptr, true);
    GameObject* content = GameObject::Create("Content", &canvas->transform(), true);
    content->AddComponent<VerticalLayoutGroup>();
    GameObject* line = GameObject::Create("LogTxt", &content->transform(), true);
    line->AddComponent<Text>();
    line->SetActive(false);
    auto* log = canvas->AddComponent<reward::QnLog>();
    log->textParent = &content->transform();
    log->logTxtObj = line;
    // Filling the panel is left out of the timing, so every measured call meets a full panel
    // instead of one that is still growing.
    for (int i = 0; i < 1001; ++i) Log::Info("warm-up line");
    for (auto _ : state) Log::Info("a line of the running game");
    state.counters["lines"] = static_cast<double>(log->logList.size());
  }
  ProcessState::ResetAll();
  Log::SetEchoToStderr(true);
}
BENCHMARK(BM_LogPanelLineAt1001)->Unit(benchmark::kMicrosecond);

}  // namespace
