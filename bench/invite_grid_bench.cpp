// One scroll step of the invite screen's friend grid over 1,000 friends of four games each, on the
// shipped template: the list moves by a fraction of a row and the grid moves the rows that left its
// window to the other end, each refilled with its friend's four game lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"
#include "reward/core/qn_scroll_grid_vertical.h"
#include "reward/extensions/tasks/install.h"
#include "reward/extensions/tasks/invite_task_model.h"
#include "reward/extensions/tasks/qn_invite_task_view.h"
#include "shipped_views.h"

namespace {

using namespace platform;

reward::OvData_Invite Friends(int count) {
  reward::OvData_Invite info;
  info.inviteTarget = 5;
  info.friendInviteds.emplace();
  for (int i = 0; i < count; ++i) {
    reward::InviteFriendInfo friendInfo;
    friendInfo.userId = std::to_string(880000 + i);
    for (int g = 0; g < 4; ++g) {
      reward::TaskInfo game;
      game.title = "Game goal " + std::to_string(g);
      game.currentLevel = (i + g) % 6;
      game.levels = 5;
      friendInfo.games.push_back(game);
    }
    info.friendInviteds->push_back(friendInfo);
  }
  return info;
}

void BM_InviteGridScrollStep(benchmark::State& state) {
  benchsupport::ShippedViews views(reward::tasks::Install);
  Engine& engine = views.engine;
  const GameObject* shipped = views.Load(state, "reward/extends/QnInviteTaskView", "no invite template");
  if (!shipped) return;
  reward::InviteTaskModel::Instance().commonData = Friends(1000);
  GameObject* go = Instantiate(*shipped, nullptr);
  auto* view = go->GetComponent<reward::QnInviteTaskView>();
  // The measuring row, then the two steps of 0.1 s before the grid is filled.
  engine.Step(30);
  reward::QnScrollGridVertical* grid = view->scrollGridVertical.Get();
  if (!grid || grid->cellCount != 1000) {
    state.SkipWithError("the grid was not filled");
    return;
  }
  RectTransform* content = grid->scrollRect->content.Get();
  const float top = content->anchoredPosition.y;
  const float range = content->rect().height - 1000;
  float y = 0;
  for (auto _ : state) {
    y += grid->cellHeight * 0.37f;
    if (y > range) y = 0;
    content->anchoredPosition = {0, top + y};
    grid->scrollRect->onValueChanged.Invoke({0, 0});
  }
  state.counters["cells"] = static_cast<double>(grid->cellList.size());
}
BENCHMARK(BM_InviteGridScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace
