// The withdrawal record page of the bonus pool refilled over 200 lines: the old rows go, one row
// per line is copied from the template and given its time, amount and coloured status.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/system/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui.h"
#include "reward/extensions/tasks/qn_bonus_pool_record_view.h"

namespace {

using namespace platform;

void BM_BonusPoolRecordRefresh(benchmark::State& state) {
  Log::SetEchoToStderr(false);
  Screen::Reset();
  Engine engine;
  Ui::Install(engine);
  GameObject* cgo = GameObject::Create("Canvas", nullptr, true);
  cgo->AddComponent<Canvas>();
  GameObject* content = GameObject::Create("Content", &cgo->transform(), true);
  GameObject::Create("Header", &content->transform(), true);
  GameObject* row = GameObject::Create("RecordItem", &cgo->transform(), true);
  for (const char* child : {"time", "amount", "status"}) {
    GameObject::Create(child, &row->transform(), true)->AddComponent<Text>();
  }
  row->SetActive(false);
  auto* view = cgo->AddComponent<reward::QnBonusPoolRecordView>();
  view->RecordItem = row;
  view->RecordItemContent = &content->transform();
  view->_withdrawRecord.symbol = "$";
  for (int i = 0; i < 200; ++i) {
    reward::QnInvitationAdWithdrawRecord_beanList line;
    line.amount = std::to_string(i % 40) + ".25";
    line.ctime = "2026-12-" + std::to_string(10 + i % 20) + " 10:00:00";
    line.transferStatus = i % 7;
    view->_withdrawRecord.beanList.push_back(line);
  }
  engine.Step(1);
  for (auto _ : state) {
    view->RefreshView();
    state.PauseTiming();
    engine.Step(1);  // the replaced rows go at the frame's end
    state.ResumeTiming();
  }
  state.counters["rows"] = content->transform().childCount() - 1;
}
BENCHMARK(BM_BonusPoolRecordRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
