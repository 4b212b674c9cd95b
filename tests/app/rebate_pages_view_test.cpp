// The friend rebate's rank and coin history pages in the program on the shipped assets, against the
// stand-in seeded from tools/data: each opens through its model over the main screen, the rank page
// pages on while held at its end, and the history pages on when dragged to its end.
#include <gtest/gtest.h>

#include <string>

#include "platform/media/texture.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_scroll_rect_control.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/tasks/qn_friend_rebate_rank_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_rank_view.h"
#include "reward/extensions/tasks/qn_friend_rebate_record_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_record_view.h"
#include "standin_program.h"

namespace {

using apptest::Brightness;
using reward::ExtendsSceneType;

// Active children of `parent` from `first` on.
int ActiveRows(platform::Transform& parent, int first = 0) {
  int rows = 0;
  for (int i = first; i < parent.childCount(); ++i) rows += parent.GetChild(i)->gameObject().activeSelf();
  return rows;
}

TEST(RebatePagesViews, TheRankAndHistoryPagesOpenAndPageInTheProgram) {
  apptest::StandinProgram program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin();
  reward::FrameConst::loginInfo->configDto.gameScenesMap.invitation_ad_rebate = 1;
  auto& views = reward::SDKUIManager::Instance();

  // The rank page has no gate of its own.
  reward::QnFriendRebateRankModel::Instance().Show(nullptr);
  ASSERT_TRUE(program.SettleUntil([&views] { return views.IsShow(ExtendsSceneType::FriendRebateRank); }));
  program.Settle();
  platform::GameObject* rankObject = views.GetExtendsView(ExtendsSceneType::FriendRebateRank);
  ASSERT_NE(rankObject, nullptr);
  auto* rank = rankObject->GetComponent<reward::QnFriendRebateRankView>();
  ASSERT_NE(rank, nullptr);
  platform::Transform& rows = *rank->itemParent.Get();
  EXPECT_EQ(ActiveRows(rows), 20);
  EXPECT_EQ(apptest::StandinProgram::TextOf(rankObject, "Panel/List/Viewport/Content/Rank1/Name"), "R20043");
  EXPECT_EQ(apptest::StandinProgram::TextOf(rankObject, "Panel/List/Viewport/Content/Rank4/Place"), "4");
  EXPECT_EQ(apptest::StandinProgram::TextOf(rankObject, "Panel/List/Viewport/Content/Rank1/Place"), "")
      << "the first place shows its badge instead";
  platform::Texture shown = apptest::StandinProgram::Shot("BG_REBATE_RANK_SHOT");
  EXPECT_LT(Brightness(shown, 10, 10), Brightness(before, 10, 10));  // the cover dims the screen
  EXPECT_GT(Brightness(shown, 270, 600), 400);                       // a light row in the middle

  // Held at its end, the list grows to the stand-in's 55 entries, a page a second.
  ASSERT_TRUE(program.SettleUntil([&rank, &rows] {
    rank->scroll->SetVerticalNormalizedPosition(0);
    return ActiveRows(rows) == 55;
  }));
  EXPECT_EQ(program.Requests("/friendRebate/rank"), 3u);
  EXPECT_EQ(apptest::StandinProgram::TextOf(rankObject, "Panel/List/Viewport/Content/Rank55/Place"), "55");
  apptest::StandinProgram::Keep("BG_REBATE_RANK_END_SHOT");
  rank->closeBtn->onClick.Invoke();
  program.Settle(5);
  EXPECT_FALSE(views.IsShow(ExtendsSceneType::FriendRebateRank));

  reward::QnFriendRebateRecordModel::Instance().Show(nullptr);
  ASSERT_TRUE(program.SettleUntil([&views] { return views.IsShow(ExtendsSceneType::FriendRebateRecord); }));
  program.Settle();
  platform::GameObject* historyObject = views.GetExtendsView(ExtendsSceneType::FriendRebateRecord);
  ASSERT_NE(historyObject, nullptr);
  auto* history = historyObject->GetComponent<reward::QnFriendRebateRecordView>();
  ASSERT_NE(history, nullptr);
  platform::Transform& lines = *history->RecordItemContent.Get();
  EXPECT_EQ(ActiveRows(lines, 1), 20);
  platform::Transform& first = *lines.GetChild(1);
  EXPECT_EQ(first.Find("time")->gameObject().GetComponent<platform::Text>()->text(), "2026-12-30 08:00:00");
  EXPECT_EQ(first.Find("amount")->gameObject().GetComponent<platform::Text>()->text(), "+9");
  EXPECT_EQ(first.Find("kind")->gameObject().GetComponent<platform::Text>()->text(),
            reward::QnFriendRebateRecordView::kAdKindText);
  shown = apptest::StandinProgram::Shot("BG_REBATE_HISTORY_SHOT");
  EXPECT_LT(Brightness(shown, 10, 10), Brightness(before, 10, 10));
  EXPECT_GT(Brightness(shown, 270, 600), 400);

  // A drag that ends at the bottom brings the other 7 changes, and paging ends.
  reward::QnScrollRectControl* control = history->ScrollRectControl.Get();
  ASSERT_NE(control, nullptr);
  control->billItemScrollRect->SetVerticalNormalizedPosition(0);
  platform::PointerEventData drag;
  control->OnEndDrag(drag);
  ASSERT_TRUE(program.SettleUntil([&lines] { return ActiveRows(lines, 1) == 27; }));
  program.Settle(5);
  EXPECT_FALSE(history->_hasNextPage);
  EXPECT_FALSE(views.IsShow(reward::SceneType::Loading));
  history->close->onClick.Invoke();
  program.Settle(5);
  EXPECT_FALSE(views.IsShow(ExtendsSceneType::FriendRebateRecord));
  EXPECT_FALSE(program.session.Logs().Contains("SDKUIManager: cannot open"));
}

}  // namespace
