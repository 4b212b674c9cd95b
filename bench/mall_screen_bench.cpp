// The points mall's tab switch over 60 items (20 rows of three): every row of the tab is taken or
// made, the slots are filled, and the first slot's conditions are listed and laid out at once.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "reward/extensions/malls/install.h"
#include "reward/extensions/malls/mall_constants.h"
#include "reward/extensions/malls/qn_points_mall_view.h"
#include "shipped_views.h"

namespace {

using namespace platform;

reward::WithdrawItems BenchItem(int id, int type) {
  reward::WithdrawItems item;
  item.id = id;
  item.type = type;
  item.amount = 1;
  item.maxWithdrawTimes = 5;
  for (int c = 0; c < 3; ++c) {
    reward::Tasks task;
    task.gameCode = std::string(c == 0 ? reward::mall::kSignInCode : reward::mall::kInviteCode);
    task.title = "task";
    task.levels = 1;
    task.currentLevel = 1;
    item.tasks.push_back(task);
  }
  return item;
}

void BM_MallTabSwitch60(benchmark::State& state) {
  benchsupport::ShippedViews views(reward::malls::Install);
  Engine& engine = views.engine;
  const GameObject* shipped = views.Load(state, "reward/extends/QnPointsMallView", "no mall template");
  if (!shipped) return;
  GameObject* go = Instantiate(*shipped, nullptr);
  auto* view = go->GetComponent<reward::QnPointsMallView>();
  view->SetEnabled(false);  // no start-up: the tabs are switched by hand
  for (int i = 0; i < 60; ++i) {
    view->moneyDatas.push_back(BenchItem(i, 1));
    view->cardDatas.push_back(BenchItem(100 + i, 2));
  }
  engine.Step(1);
  bool gift = false;
  for (auto _ : state) {
    gift = !gift;
    view->TapsBtnClick(gift ? reward::PointsMallEnum::GiftCard : reward::PointsMallEnum::Money);
  }
  state.counters["slots"] = static_cast<double>(view->GroupItemList.size());
}
BENCHMARK(BM_MallTabSwitch60)->Unit(benchmark::kMillisecond);

}  // namespace
