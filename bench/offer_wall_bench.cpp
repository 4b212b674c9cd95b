// The offer wall's rebuild in place over 40 offers of three tasks with one offer changed in the
// middle: the matching rows are kept and refilled, their task rows made again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "reward/extensions/tasks/install.h"
#include "reward/extensions/tasks/qn_integral_wall_model.h"
#include "reward/extensions/tasks/qn_integral_wall_view.h"
#include "shipped_views.h"

namespace {

using namespace platform;

// Builds a fresh configuration on every call. `changed` reaches only the three tasks of offer 20;
// the other 39 offers come out equal each time.
std::shared_ptr<reward::QnIntegralWallConfig> BenchWall(int changed) {
  auto config = std::make_shared<reward::QnIntegralWallConfig>();
  // The list is an optional, so it has to be given a value before the loop pushes through it.
  config->withdrawItems.emplace();
  for (int i = 0; i < 40; ++i) {
    reward::QnIntegralItem offer;
    offer.prdId = "app" + std::to_string(i);
    offer.index = i;
    offer.tasks.emplace();
    for (int t = 0; t < 3; ++t) {
      reward::QnIntegralItemTask task;
      // Ids stay unique because t is below 10: offer 20 gets 200, 201 and 202, and offer 21 starts
      // at 210.
      task.id = i * 10 + t;
      task.gameCode = "level";
      task.title = "Reach level " + std::to_string(t * 5 + 5);
      task.levels = t * 5 + 5;
      task.currentLevel = i == 20 ? changed : 3;
      task.amount = 100;
      offer.tasks->push_back(task);
    }
    config->withdrawItems->push_back(offer);
  }
  return config;
}

void BM_OfferWallRebuild40(benchmark::State& state) {
  benchsupport::ShippedViews views(reward::tasks::Install);
  Engine& engine = views.engine;
  const GameObject* shipped =
      views.Load(state, "reward/extends/QnIntegralWallView", "no offer-wall template");
  if (!shipped) return;
  auto& model = reward::QnIntegralWallModel::Instance();
  model.integralWallConfig = BenchWall(3);
  // The ordered data is derived from the configuration, so it is computed again after each
  // replacement of the configuration.
  model.commonData = reward::QnIntegralWallModel::Order(model.integralWallConfig, std::nullopt, false);
  GameObject* go = Instantiate(*shipped, nullptr);
  auto* view = go->GetComponent<reward::QnIntegralWallView>();
  engine.Step(1);  // the first build
  // Starts at the value of the first build, so the first pass switches to 9 and every rebuild
  // meets a real difference.
  int changed = 3;
  for (auto _ : state) {
    changed = changed == 3 ? 9 : 3;
    // Making and ordering the configuration is inside the timed loop, so the figure covers both as
    // well as the view's update.
    model.integralWallConfig = BenchWall(changed);
    model.commonData = reward::QnIntegralWallModel::Order(model.integralWallConfig, std::nullopt, false);
    view->UpdateGames(true);
  }
  state.counters["rows"] = static_cast<double>(view->GameItemContent.Get()->childCount() - 1);
}
BENCHMARK(BM_OfferWallRebuild40)->Unit(benchmark::kMillisecond);

}  // namespace
