// The newcomer task screen on its shipped template against the stand-in: day buttons, rows, the
// toast, the cash-out, and the rows' go, claim and take; and the introduction pop-up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/scroll_rect.h"
#include "reward/core/ad_model.h"
#include "reward/core/sdk_config.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/newcomer_fixture.h"
#include "reward/extensions/tasks/newcomer_welfare_reports.h"
#include "reward/extensions/tasks/offer_wall_constants.h"

namespace newcomertest {
namespace {

using Type = UserScoreInfo::NewcomerWelfareTaskType;
using reward::NewcomerWelfareTaskItem;

// The tests here drive the opened task screen through its buttons and read its public parts. Those
// that loop over cases destroy the screen and step a frame at the end of each pass, because the
// model refuses to open it a second time while it is up.
class NewcomerScreen : public NewcomerTest {
 protected:
  // A 7-day plan whose current day is `day` (0: the whole plan is left), with one level task per day.
  void PlanOnDay(int day, int duration = 7) {
    // The screen's day is the duration less the whole days left. Day 3 of 7 leaves 4 * 86400 + 600
    // = 346200 seconds, which is 4 whole days, and 7 - 4 is 3. The extra 600 seconds keep the
    // running time from crossing into the next day during a test. The task of day d needs d
    // levels, so a level counter of 3 meets days 1 to 3.
    std::vector<nlohmann::json> tasks;
    for (int d = 1; d <= 7; ++d) tasks.push_back(Task(d, d, "game_level", d, 1));
    Plan(std::to_string((duration - day) * 86400 + 600), tasks, 2, 10, duration);
  }
  // Both overloads treat an unset reference as not active.
  static bool Active(const platform::Ref<platform::Button>& b) { return b && b->gameObject().activeSelf(); }
  static bool Active(const platform::Ref<platform::GameObject>& g) { return g && g->activeSelf(); }
};

TEST_F(NewcomerScreen, TheDayCountDecidesStatesSelectionStripAndRows) {
  struct Case {
    int day;
    int duration;
    std::vector<std::int32_t> states;
    std::int32_t selected;
    float strip;
  };
  // State 0 is an open day, 1 the next day and 2 any later one. The selected index is the day less
  // one: day 3 selects 2. Day 9 stops at the last button, 6, with the strip scrolled to its end,
  // and day 0 selects nothing and makes no rows.
  const Case cases[] = {{3, 7, {0, 0, 0, 1, 2, 2, 2}, 2, 0},
                        {9, 10, {0, 0, 0, 0, 0, 0, 0}, 6, 1},
                        {0, 7, {1, 2, 2, 2, 2, 2, 2}, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    PlanOnDay(c.day, c.duration);
    QnNewcomerWelfareTaskView* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->dayCount, c.day);
    ASSERT_EQ(screen->_ItemBtns.size(), 7u);
    std::vector<std::int32_t> states;
    for (int i = 0; i < 7; ++i) states.push_back(screen->DayButton(i)->state);
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(screen->nowIndex, c.selected);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(screen->DayButton(i)->isClick, i == c.selected) << i;
    EXPECT_FLOAT_EQ(screen->itemBtnSR->horizontalNormalizedPosition(), c.strip);
    EXPECT_EQ(screen->_Items.size(), c.selected < 0 ? 0u : 1u);
    if (c.selected >= 0) {
      EXPECT_EQ(screen->Row(0)->data.day, c.selected + 1);
    }
    // Each button carries its own day's label on every face; a later day shows no open face.
    for (const char* face : {"Label", "Open/Label", "Select/Label"}) {
      platform::Transform* label = screen->_ItemBtns[4]->transform().Find(face);
      ASSERT_NE(label, nullptr) << face;
      EXPECT_EQ(label->gameObject().GetComponent<platform::Text>()->text(), "Day 5") << face;
    }
    // lockGo is on for states 0 and 1 and off only for state 2.
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(Active(screen->DayButton(i)->lockGo), c.states[static_cast<std::size_t>(i)] < 2) << i;
    Manager().DestroyView(ExtendsSceneType::NewcomerWelfareTask);
    Step(1);
  }
}

TEST_F(NewcomerScreen, ALaterDayShowsTheLockedToastForTwoSecondsAndTheNextDayIsSelectable) {
  PlanOnDay(2);
  // Three levels meet the tasks of days 1, 2 and 3, which are the two open days and the next one.
  UserScoreInfo::SetNewcomerWelfareData(Type::game_level, 3);
  QnNewcomerWelfareTaskView* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Red points: the open days and the next one, whose rows stay locked.
  std::vector<bool> points;
  for (int i = 0; i < 7; ++i) points.push_back(Active(screen->DayButton(i)->redPoint));
  EXPECT_EQ(points, (std::vector<bool>{true, true, true, false, false, false, false}));

  // Index 4 is day 5, in state 2 while the plan is on day 2: the click brings the toast and leaves
  // the selection at index 1.
  screen->DayButton(4)->go->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_EQ(screen->nowIndex, 1);
  ASSERT_TRUE(Active(screen->toast));
  EXPECT_EQ(screen->toastTxt->text(), "This day is not open yet");
  // The two waits stand on either side of the two seconds: 1.8 with the toast still up, 2.2 in all
  // with it gone.
  StepSeconds(1.8F);
  EXPECT_TRUE(Active(screen->toast));
  StepSeconds(0.4F);
  EXPECT_FALSE(Active(screen->toast));

  // Kept to compare addresses later: the same object has to serve the newly selected day and the
  // refresh.
  platform::GameObject* row = screen->_Items[0].Get();
  // Index 2 is the next day, in state 1. It can be selected, but its row is not unlocked.
  screen->DayButton(2)->go->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_EQ(screen->nowIndex, 2);
  ASSERT_EQ(screen->_Items.size(), 1u);
  EXPECT_FALSE(screen->Row(0)->unlock);
  // Rows and day buttons are kept by position: a new day and a refresh reuse them.
  screen->RefreshData(true);
  Settle();
  EXPECT_EQ(screen->nowIndex, 2) << "the selected day survives a refresh";
  EXPECT_EQ(screen->_Items[0].Get(), row);
  EXPECT_EQ(screen->_ItemPools.size(), 1u);
  EXPECT_EQ(screen->_ItemBtnPools.size(), 7u);
  // A toast wait outlives nothing: the screen closes under it.
  screen->DayButton(6)->go->GetComponent<platform::Button>()->onClick.Invoke();
  // The screen goes while the toast's wait is still running, and the 2.5 seconds stepped next
  // carry time past the point where that wait would have ended.
  Manager().DestroyView(ExtendsSceneType::NewcomerWelfareTask);
  StepSeconds(2.5F);
  EXPECT_EQ(QnNewcomerWelfareTaskView::Instance.Get(), nullptr);
}

TEST_F(NewcomerScreen, TheBarAndCashOutFollowCollectedAgainstTheAmount) {
  struct Case {
    double amount;
    double withdrawAmount;
    float fill;
    bool opens;
  };
  // The bar is collected over target, kept between 0 and 1: 5 / 10 gives 0.5 and 12 / 10 stops at
  // 1. A target of 0 must not be divided by, so it gives 0, and a negative amount gives 0 as well.
  const Case cases[] = {
      {5, 10, 0.5F, false}, {10, 10, 1, true}, {12, 10, 1, true}, {3, 0, 0, false}, {-1, 10, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " of " << c.withdrawAmount);
    Plan("500000", {Task(1, 1, "game_level", 1, 1)}, c.amount, c.withdrawAmount);
    QnNewcomerWelfareTaskView* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->bar->fillAmount, c.fill);
    // Clears what opening the screen left in the trace, so that the report found below belongs to
    // the click. The log capture starts here for the same reason.
    trace.clear();
    platform::LogCapture logs;
    screen->withDrawBtn->onClick.Invoke();
    Settle();
    // The click is reported whether or not the amount is enough; only what follows differs.
    EXPECT_TRUE(Reported("report " + std::string(reward::newcomer::kWithdrawClickEvent)));
    EXPECT_EQ(Active(screen->toast), !c.opens);
    if (!c.opens) {
      EXPECT_EQ(screen->toastTxt->text(), "Not enough collected to cash out yet");
    }
    // A target of 0 is also logged as an error on the click, besides the toast.
    EXPECT_EQ(logs.Count(platform::LogType::Error, "cash-out amount"), c.withdrawAmount > 0 ? 0u : 1u);
    Manager().DestroyView(ExtendsSceneType::NewcomerWelfareTask);
    Step(1);
  }
  // Once the plan's cash-out is made the button is off and a click does nothing.
  backend->WithState([](standin::State& st) { standin::MarkNewcomerWithdrawn(st, "dev-1"); });
  Plan("500000", {Task(1, 1, "game_level", 1, 1)}, 10, 10);
  QnNewcomerWelfareTaskView* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->withDrawBtn->interactable());
  trace.clear();
  // Called directly, since a click on a button that is off might not reach the handler; the
  // handler has to refuse by itself.
  screen->WithdrawClick();
  EXPECT_FALSE(Reported("report " + std::string(reward::newcomer::kWithdrawClickEvent)));
  // An infinite target and an amount that is not a number give an empty bar, not a fill that
  // cannot be drawn.
  EXPECT_FLOAT_EQ(QnNewcomerWelfareTaskView::Fill(1, std::numeric_limits<double>::infinity()), 0);
  EXPECT_FLOAT_EQ(QnNewcomerWelfareTaskView::Fill(std::nan(""), 10), 0);
}

TEST_F(NewcomerScreen, AMetCashOutWithdrawsThePlansAmountAndThenStaysOff) {
  // In the card's currency the cash-out goes straight to the withdrawal request.
  reward::FrameConst::loginInfo->accountDto.currency = "USD";
  Plan("500000", {Task(1, 1, "game_level", 1, 1)}, 12, 10);
  QnNewcomerWelfareTaskView* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->withDrawBtn->interactable());
  screen->withDrawBtn->onClick.Invoke();
  StepSeconds(1.2F);  // the withdrawal waits a second before it sends
  Settle();
  const auto applies = backend->RequestsTo("/main/withdraw/apply");
  ASSERT_EQ(applies.size(), 1u);
  const nlohmann::json body = nlohmann::json::parse(applies[0].body);
  EXPECT_EQ(body["type"], "newcomer_task");
  EXPECT_EQ(body["id"], 1);
  // The amount sent is the plan's target of 10, not the 12 collected.
  EXPECT_DOUBLE_EQ(body["amount"].get<double>(), 10);
  // The screen marks its own copy of the plan as soon as the withdrawal succeeds, so the button
  // goes off without a new fetch, and the second WithdrawClick below sends nothing.
  EXPECT_EQ(screen->task.withdraw, 1);
  EXPECT_FALSE(screen->withDrawBtn->interactable());
  screen->WithdrawClick();
  StepSeconds(1.2F);
  Settle();
  EXPECT_EQ(backend->RequestsTo("/main/withdraw/apply").size(), 1u);
  // A reopened screen follows the plan's withdraw.
  Manager().DestroyView(ExtendsSceneType::NewcomerWelfareTask);
  Step(1);
  screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->withDrawBtn->interactable());
}

TEST_F(NewcomerScreen, RowFacesFollowProgressTargetAndTaken) {
  struct Case {
    std::int32_t progress;
    std::int32_t levels;
    std::int32_t taked;
    const char* count;
    float fill;
    bool go, get, received;
  };
  // The count stops at the target, so 7 of 5 reads "5/5", and a target of 0 counts as met with a
  // full bar. Once taked is 1 the row shows as received whatever the progress, even at "0/5". With
  // taked 2 none of the three faces shows.
  const Case cases[] = {{7, 5, 0, "5/5", 1, false, true, false}, {2, 5, 0, "2/5", 0.4F, true, false, false},
                        {0, 0, 0, "0/0", 1, false, true, false}, {7, 5, 1, "5/5", 1, false, false, true},
                        {0, 5, 1, "0/5", 0, false, false, true}, {7, 5, 2, "5/5", 1, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.progress << " of " << c.levels << " taked " << c.taked);
    UserScoreInfo::SetNewcomerWelfareData(Type::ad_num, c.progress);
    // 590400 seconds are 6 whole days and a part, so 7 - 6 puts the plan on day 1 and the row is
    // open. The 99 is a currentLevel that an ad task must ignore in favour of the local counter.
    Plan("590400", {Task(1, 1, "ad_num", c.levels, 1.5, c.taked, 99)});
    QnNewcomerWelfareTaskView* screen = Open();
    ASSERT_NE(screen, nullptr);
    NewcomerWelfareTaskItem* row = screen->Row(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->countTxt->text(), c.count);
    EXPECT_FLOAT_EQ(row->bar->fillAmount, c.fill);
    EXPECT_EQ(row->rewardTxt->text(), Money(1.5));
    EXPECT_EQ(Active(row->goBtn), c.go);
    EXPECT_EQ(Active(row->getBtn), c.get);
    EXPECT_EQ(Active(row->received), c.received);
    Manager().DestroyView(ExtendsSceneType::NewcomerWelfareTask);
    Step(1);
  }
}

TEST_F(NewcomerScreen, GoButtonsCloseTheScreenAndOpenWhereProgressIsMade) {
  Switches({&reward::GameScenesMap::newcomer_task, &reward::GameScenesMap::coin_wall,
            &reward::GameScenesMap::invitation_ad_rebate, &reward::GameScenesMap::old_invited});
  // Set again after Switches, in the same order as in the fixture's constructor.
  reward::FrameConst::loginInfo->accountDto.symbol = "P";
  const std::string wall = "/main" + std::string(reward::offerwall::kConfigPath);
  const std::string rebate = "/main" + std::string(reward::tasks::kFriendRebatePath);
  const std::string invited = "/main" + std::string(reward::tasks::kOldInvitedPath);
  struct Case {
    const char* kind;
    bool closes;
    std::vector<std::string> asked;
  };
  const Case cases[] = {{"game_level", true, {}},
                        {"ad_num", true, {}},
                        {"install", true, {wall}},
                        {"invite", true, {rebate, invited}},
                        {"video", false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The target of 9 is out of reach without any progress, so the row offers its go button.
    Plan("590400", {Task(1, 1, c.kind, 9, 1)});
    QnNewcomerWelfareTaskView* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Forgets the requests made while opening, so that only those caused by the go button are
    // looked at.
    backend->ClearRequests();
    screen->Row(0)->goBtn->onClick.Invoke();
    Settle();
    EXPECT_EQ(Screen() == nullptr, c.closes);
    std::vector<std::string> asked;
    // Collected in this fixed order and not in the order of sending, so the lists in the table
    // have to follow it too.
    for (const std::string& path : {wall, rebate, invited})
      if (Requests(path) > 0) asked.push_back(path);
    EXPECT_EQ(asked, c.asked);
    Manager().DestroyView(ExtendsSceneType::NewcomerWelfareTask);
    Step(1);
  }
}

TEST_F(NewcomerScreen, AClaimOnALockedDayReportsAndToastsWithoutARequest) {
  PlanOnDay(1);
  // Day 2 needs 2 levels and has 5, so its row offers the claim although the day is not open. The
  // refusal thus comes from the click itself, before any take request.
  UserScoreInfo::SetNewcomerWelfareData(Type::game_level, 5);
  QnNewcomerWelfareTaskView* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->DayButton(1)->go->GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_EQ(screen->nowIndex, 1);
  trace.clear();
  screen->Row(0)->getBtn->onClick.Invoke();
  Settle();
  // The day goes into the report as text and counts from 1: index 1 is "2".
  EXPECT_EQ(Count("report " + std::string(reward::newcomer::kClaimGameLevelEvent) + R"( {"day":"2"})"), 1u);
  EXPECT_TRUE(Active(screen->toast));
  EXPECT_EQ(TakeRequests(), 0u);
}

TEST_F(NewcomerScreen, ATakeMarksTheTaskWithoutARequestAndARefusalReloadsThePlan) {
  PlanOnDay(1);
  UserScoreInfo::SetNewcomerWelfareData(Type::game_level, 1);
  QnNewcomerWelfareTaskView* screen = Open();
  ASSERT_NE(screen, nullptr);
  const std::size_t plans = PlanRequests();
  screen->Row(0)->getBtn->onClick.Invoke();
  // One frame only, to see the overlay while the take is still under way.
  Step(1);
  EXPECT_TRUE(LoadingShown());
  Settle();
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(TakeRequests(), 1u);
  EXPECT_EQ(PlanRequests(), plans) << "the rows are made again from the screen's own plan";
  EXPECT_TRUE(Active(screen->Row(0)->received));
  EXPECT_FALSE(Active(screen->Row(0)->getBtn));
  EXPECT_EQ(screen->moneyTxt->text(), Money(2)) << "the collected money waits for the next plan";
  const auto body = backend->RequestsTo("/main" + std::string(reward::tasks::kNewcomerTakePath)).back().body;
  EXPECT_EQ(body, R"({"taskId":1})");

  // The same id again: the stand-in refuses, the screen reloads the plan (now marked taken).
  screen->taskList[1][0].taked = 0;
  screen->RefreshData(false);
  ASSERT_TRUE(Active(screen->Row(0)->getBtn));
  screen->Row(0)->getBtn->onClick.Invoke();
  Settle();
  EXPECT_EQ(TakeRequests(), 2u);
  // Unlike a successful take, a refusal costs one more plan request.
  EXPECT_EQ(PlanRequests(), plans + 1);
  EXPECT_TRUE(Active(screen->Row(0)->received));
  // The reloaded plan has the collected 2 plus the task's 1.
  EXPECT_EQ(screen->moneyTxt->text(), Money(3));

  // A reply after the screen closed does nothing.
  screen->taskList[1][0].taked = 0;
  screen->RefreshData(false);
  screen->Row(0)->getBtn->onClick.Invoke();
  // Destroyed between the click and Settle, so the reply finds no screen; the overlay still has to
  // go away.
  Manager().DestroyView(ExtendsSceneType::NewcomerWelfareTask);
  Settle();
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Screen(), nullptr);
}

TEST_F(NewcomerScreen, ThePopUpStartsThePlanShowsTheStartingAmountAndRisesOverANativeAd) {
  for (bool native : {false, true}) {
    SCOPED_TRACE(native);
    // The ad configuration has to be given a value first, because the next statement reaches into
    // it.
    reward::SDKConfig::Instance().loginConfig.topOnConfig = reward::TopOnConfig{};
    reward::SDKConfig::Instance().loginConfig.topOnConfig->nativeUnitId =
        native ? "native-unit" : std::string(reward::LoginConfig::kCommonDefault);
    reward::AdModel::Reset();
    Plan("500000", {Task(1, 1, "game_level", 1, 1)});
    // The first pass leaves the guide at 1, and the model opens the pop-up only from 0.
    QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(0);
    reward::QnNewcomerWelfareModel::Instance().Show(nullptr);
    Settle();
    platform::GameObject* popup = Manager().GetExtendsView(ExtendsSceneType::NewcomerWelfare);
    ASSERT_NE(popup, nullptr);
    Step(2);
    EXPECT_EQ(Guide(), 1);
    auto* view = popup->GetComponent<reward::QnNewcomerWelfareView>();
    // 3 is the plan's initAmount; the amount collected so far would read 2.
    EXPECT_EQ(view->moneyTxt->text(), Money(3));
    const float lower = popup->transform().Find("Panel")->gameObject().rectTransform()->offsetMin().y;
    const float editor = -550;  // the panel's authored lower edge: 1100 tall, centred
    // With a native ad unit the panel's lower edge goes from -550 up to 350, which leaves the
    // space below it free.
    EXPECT_FLOAT_EQ(lower, native ? 350 : editor);
    // Without an entrance on screen the button only closes.
    view->withDrawBtn->onClick.Invoke();
    Step(2);
    EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::NewcomerWelfare));
  }
  // With one, it brings it up.
  QnNewcomerWelfareEntrance& entrance = MakeEntrance();
  // Hidden beforehand, so that finding it active at the end can be put down to the pop-up's
  // button.
  entrance.gameObject().SetActive(false);
  QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(0);
  reward::QnNewcomerWelfareModel::Instance().Show(nullptr);
  Settle();
  Step(2);
  Manager()
      .GetExtendsView(ExtendsSceneType::NewcomerWelfare)
      ->GetComponent<reward::QnNewcomerWelfareView>()
      ->withDrawBtn->onClick.Invoke();
  Step(2);
  EXPECT_TRUE(entrance.gameObject().activeSelf());
}

}  // namespace
}  // namespace newcomertest
