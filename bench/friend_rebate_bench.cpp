// The friend rebate's list on its shipped template growing by ten pages of 10 friends, one page
// per frame as the drags bring them: each page's rows are copied from the row template and filled,
// then the frame lays the longer list out. Items are pages.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "reward/extensions/tasks/install.h"
#include "reward/extensions/tasks/qn_friend_rebate_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_view.h"
#include "shipped_views.h"

namespace {

using namespace platform;

void BM_FriendRebateTenPagesOfTen(benchmark::State& state) {
  benchsupport::ShippedViews views(reward::tasks::Install);
  Engine& engine = views.engine;
  const GameObject* shipped =
      views.Load(state, "reward/extends/QnFriendRebateView", "no friend-rebate template");
  if (!shipped) return;
  reward::QnFriendRebateModel::Instance().commonData = reward::FriendRebate{};
  GameObject* go = Instantiate(*shipped, nullptr);
  auto* view = go->GetComponent<reward::QnFriendRebateView>();
  engine.Step(1);
  reward::FriendRebate page;
  for (int i = 0; i < 10; ++i) {
    std::string userId = "U";
    userId += std::to_string(10000 + i);
    page.invitedAdRebates.push_back({userId, i * 3, 12.5 * i});
  }
  for (auto _ : state) {
    for (int p = 0; p < 10; ++p) {
      for (const reward::InvitedAdRebates& friendRow : page.invitedAdRebates) view->AddFriendItem(friendRow);
      engine.Step(1);
    }
    state.PauseTiming();
    view->RefreshFriends();  // the empty record: back to no rows
    engine.Step(1);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_FriendRebateTenPagesOfTen)->Unit(benchmark::kMillisecond);

}  // namespace
