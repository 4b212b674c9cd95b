/*
 * Drives the invite task screen against a fake backend and checks what it shows and asks for. Seed
 * puts a record and a list of friends into the backend's state, Open shows the screen through
 * InviteTaskModel and lets the replies arrive, and the tests then call the view's members or press
 * its buttons. PagesAsked reads the page numbers back from the recorded requests, so paging is
 * judged by what was sent as well as by what is shown. Seeding has to come before Open, because
 * the first page is fetched while the screen opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/selectable.h"
#include "reward/core/qn_scroll_grid_vertical.h"
#include "reward/extensions/tasks/daily_task_fixture.h"
#include "reward/extensions/tasks/invite_item.h"
#include "reward/extensions/tasks/invite_task_model.h"
#include "reward/extensions/tasks/qn_invite_task_view.h"

namespace {

using reward::ExtendsSceneType;
using reward::InviteTaskModel;
using reward::OvData_Invite;
using reward::QnInviteTaskView;

// Ratio is the progress left after the awards already taken, divided by the target. With target 5,
// completed 12 and taken 2 it is (12 - 2 * 5) / 5 = 0.4; completed 15 gives a full 1 and completed
// 10 gives 0. A zero or negative target gives 0 instead of a division.
TEST(InviteTaskRatio, TheShareOfTheNextAwardAndAGuardedTarget) {
  struct Case {
    int target, completed, taken;
    float ratio;
  };
  for (const Case& c : std::vector<Case>{
           {5, 12, 2, 0.4f}, {5, 15, 2, 1}, {5, 10, 2, 0}, {5, 0, 0, 0}, {0, 12, 2, 0}, {-3, 12, 2, 0}}) {
    OvData_Invite info;
    info.inviteTarget = c.target;
    info.inviteCompleted = c.completed;
    info.taked = c.taken;
    EXPECT_FLOAT_EQ(QnInviteTaskView::Ratio(info), c.ratio)
        << c.target << " " << c.completed << " " << c.taken;
  }
}

class InviteTaskViewTest : public taskstest::DailyTaskTest {
 protected:
  // The stand-in's record and `count` friends of `games` games each.
  void Seed(nlohmann::json record, int count, int games = 2) {
    // Friends get the ids u0, u1 and so on in list order, which lets a test find a particular row
    // by its user id.
    nlohmann::json friends = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
      nlohmann::json list = nlohmann::json::array();
      for (int g = 0; g < games; ++g)
        list.push_back({{"title", "game " + std::to_string(g)}, {"currentLevel", g}, {"levels", 3}});
      friends.push_back({{"userId", "u" + std::to_string(i)}, {"games", list}});
    }
    SetState("invite_task", {{"record", std::move(record)}, {"friends", friends}});
  }
  static nlohmann::json Record(int target, int completed, int taken) {
    return {{"inviteTarget", target},
            {"inviteCompleted", completed},
            {"canTakeNum", 1},
            {"taked", taken},
            {"award", {{"amount", 2}, {"coinRuleName", "PayPal"}, {"sysIcon", ""}}}};
  }
  // Returns the view after its opening requests have been answered, or null if no screen came up,
  // so callers assert on it before use.
  QnInviteTaskView* Open() {
    InviteTaskModel::Instance().Show(nullptr);
    Settle();
    Step(2);
    return Screen();
  }
  QnInviteTaskView* Screen() { return Shown<QnInviteTaskView>(ExtendsSceneType::InviteTask); }
  std::vector<int> PagesAsked() const {
    std::vector<int> pages;
    for (const standin::Request& r : backend->RequestsTo(taskstest::kInvitePath)) {
      auto body = r.Json();
      // A body that is not JSON is recorded as -1, so it shows up in the comparison of pages
      // instead of being dropped.
      pages.push_back(body ? (*body)["data"]["pageNum"].get<int>() : -1);
    }
    return pages;
  }
};

// The button is live when the ratio is full: 15 completed with 2 awards of 5 taken leaves 5 of 5,
// while 12 leaves 2 of 5. A zero target keeps it grey, whatever was completed.
TEST_F(InviteTaskViewTest, TheCashOutIsLiveOnlyAtTheGoal) {
  struct Case {
    int target, completed, taken;
    bool live;
  };
  for (const Case& c : std::vector<Case>{{5, 12, 2, false}, {5, 15, 2, true}, {0, 12, 2, false}}) {
    SCOPED_TRACE(std::to_string(c.target) + " " + std::to_string(c.completed));
    // Showing a screen that is still open sends no request, so the previous case's view must go
    // first or the new record would never be loaded.
    Manager().DestroyView(ExtendsSceneType::InviteTask);
    Step();
    Seed(Record(c.target, c.completed, c.taken), 3);
    QnInviteTaskView* view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->isCanWithDraw, c.live);
    EXPECT_EQ(view->withdrawImg->sprite(), c.live ? view->sprite_withdraw : view->sprite_withdraw_grey);
    EXPECT_EQ(view->inviteReward->text(), "P2");
    EXPECT_NE(view->inviteTargetText->text().find(std::to_string(c.target)), std::string::npos);
  }
  // A cash-out taken at completed 10 of 5 with 1 taken leaves 2 taken and a grey button.
  Manager().DestroyView(ExtendsSceneType::InviteTask);
  Step();
  Seed(Record(5, 10, 1), 3);
  QnInviteTaskView* view = Open();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->isCanWithDraw);
  // Record gives a pointer to the model's own record, so the change is made in place and
  // UpdateView then redraws from it. Before it 10 - 1 * 5 = 5 fills the target; after it 10 - 2 *
  // 5 = 0 empties the slider.
  OvData_Invite* held = InviteTaskModel::Instance().Record();
  held->taked += 1;
  view->UpdateView(*held);
  EXPECT_FALSE(view->isCanWithDraw);
  EXPECT_FLOAT_EQ(view->slider->fillAmount, 0);
}

// Of 23 friends the pages hold 10, 10 and 3. The page number moves on only after a page has
// arrived, so page 2 is asked for twice around the failure.
TEST_F(InviteTaskViewTest, PagesOfTenContinueAndAShortPageEndsAFailedOneIsAskedAgain) {
  Seed(Record(5, 1, 0), 23);
  QnInviteTaskView* view = Open();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->inviteds.size(), 10u);
  // The fault applies to one request, so the next drag gets a normal reply.
  Fault(taskstest::kInvitePath, "500", 1);
  view->SetNextPage();
  Settle();
  EXPECT_EQ(view->inviteds.size(), 10u) << "a failed page changes nothing";
  EXPECT_FALSE(LoadingShown());
  // Three drags send two requests, for pages 2 and 3. The third sends none, since the page of 3
  // was short and cleared _hasNextPage.
  for (int drag = 0; drag < 3; ++drag) {
    view->SetNextPage();
    Settle();
  }
  EXPECT_EQ(view->inviteds.size(), 23u);
  EXPECT_EQ(PagesAsked(), (std::vector<int>{1, 2, 2, 3}));
  EXPECT_EQ(view->scrollGridVertical->cellCount, 23);
  EXPECT_FALSE(view->_hasNextPage);
}

// Nine is one below the page size of ten, so the first page already counts as the last and
// SetNextPage sends nothing.
TEST_F(InviteTaskViewTest, AFirstPageOfNineAsksForNoFurtherPage) {
  Seed(Record(5, 1, 0), 9);
  QnInviteTaskView* view = Open();
  ASSERT_TRUE(view);
  view->SetNextPage();
  Settle();
  EXPECT_EQ(PagesAsked(), (std::vector<int>{1}));
}

TEST_F(InviteTaskViewTest, APageReplyReachingAClosedScreenChangesNothing) {
  Seed(Record(5, 1, 0), 23);
  QnInviteTaskView* view = Open();
  ASSERT_TRUE(view);
  view->SetNextPage();
  // Closing before Settle leaves the page request in flight, so its reply arrives when the view is
  // gone. The loading overlay must still be taken down.
  view->CloseView();
  Settle();
  Step(2);
  EXPECT_FALSE(Screen());
  EXPECT_FALSE(LoadingShown());
}

TEST_F(InviteTaskViewTest, TheUserIdPanelOpensForTheTappedFriendAndClosesWithOk) {
  Seed(Record(5, 1, 0), 3);
  QnInviteTaskView* view = Open();
  ASSERT_TRUE(view);
  Step(2);
  reward::InviteItem* second = nullptr;
  // Cells are held through references that can be empty, and a cell need not carry an InviteItem,
  // hence the two null checks.
  for (const auto& ref : view->scrollGridVertical->cellList) {
    platform::GameObject* cell = ref.Get();
    auto* item = cell ? cell->GetComponent<reward::InviteItem>() : nullptr;
    if (item && item->_info.userId == "u1") second = item;
  }
  ASSERT_TRUE(second);
  EXPECT_EQ(second->task_content->childCount(), 3) << "the template and two game lines";
  second->avatar_btn->onClick.Invoke();
  EXPECT_EQ(view->userIdText->text(), "u1");
  EXPECT_TRUE(view->userIdBg->activeSelf());
  // The panel's content is checked by scale as well as by the background's active flag: 1 when
  // open, 0 when closed.
  EXPECT_FLOAT_EQ(view->userIdContent->localScale().x, 1);
  view->userId_btn_ok->onClick.Invoke();
  EXPECT_FALSE(view->userIdBg->activeSelf());
  EXPECT_FLOAT_EQ(view->userIdContent->localScale().x, 0);
}

// With three games in the first friend's row the grid uses the plain template as its measuring
// cell and has its count at once. With four it measures another cell, and the count comes later.
TEST_F(InviteTaskViewTest, AFirstFriendWithFourGamesMakesTheGridMeasureAFilledRow) {
  for (int games : {3, 4}) {
    SCOPED_TRACE(games);
    Manager().DestroyView(ExtendsSceneType::InviteTask);
    Step();
    Seed(Record(5, 1, 0), 5, games);
    QnInviteTaskView* view = Open();
    ASSERT_TRUE(view);
    reward::QnScrollGridVertical* grid = view->scrollGridVertical.Get();
    ASSERT_TRUE(grid);
    if (games < 4) {
      EXPECT_EQ(grid->tempCell.Get(), view->InviteItem.Get());
      EXPECT_EQ(grid->cellCount, 5);
      continue;
    }
    EXPECT_NE(grid->tempCell.Get(), view->InviteItem.Get());
    EXPECT_EQ(grid->cellCount, 0) << "the count waits two steps of 0.1 s";
    // A quarter of a second outlasts the two waits of 0.1 s, and the extra steps let the grid take
    // the count.
    StepSeconds(0.25f);
    Step(2);
    EXPECT_EQ(grid->cellCount, 5);
    const float templateHeight = view->InviteItem->rectTransform()->rect().height;
    // cellHeight includes the spacing between rows, so it is subtracted before the comparison with
    // the bare template.
    EXPECT_GT(grid->cellHeight - grid->spacing, templateHeight) << "the filled row is taller";
  }
}

TEST_F(InviteTaskViewTest, ShowWhileOpenSendsNoRequest) {
  Seed(Record(5, 1, 0), 3);
  ASSERT_TRUE(Open());
  InviteTaskModel::Instance().Show(Listener("again"));
  Settle();
  // The one request for page 1 comes from Open; the second Show adds none and answers its listener
  // with OnFail.
  EXPECT_EQ(PagesAsked(), (std::vector<int>{1}));
  EXPECT_EQ(Calls(), (viewtest::Trace{"again OnFail "}));
}

// Keeps the share's answer action so the test answers when it likes.
class ShareDevice : public viewtest::FakeDevice {
 public:
  using FakeDevice::FakeDevice;
  // Nothing answers until the test calls the stored action, which keeps the overlay up long enough
  // to be checked.
  void Invite(bridge::TextAction callback) override { answers.push_back(std::move(callback)); }
  std::vector<bridge::TextAction> answers;
};

TEST_F(InviteTaskViewTest, TheInviteButtonEndsTheGuideAndSharesThroughTheOneShareStep) {
  auto share = std::make_shared<ShareDevice>(trace);
  bridge::PlatformUtil::SetInstance(share);
  Seed(Record(5, 1, 0), 3);
  QnInviteTaskView* view = Open();
  ASSERT_TRUE(view);
  view->StartGuide();
  EXPECT_TRUE(view->guideView->activeSelf());
  // One press has to do both jobs: end the guide and start the share.
  view->inviteBtn->onClick.Invoke();
  Step();
  EXPECT_FALSE(view->isGuideing);
  EXPECT_FALSE(view->guideView->activeSelf());
  ASSERT_EQ(share->answers.size(), 1u);
  EXPECT_TRUE(LoadingShown());
  share->answers[0]("shared");
  Step();
  EXPECT_FALSE(LoadingShown());
}

}  // namespace
