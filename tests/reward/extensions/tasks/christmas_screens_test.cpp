/*
 * Plays the Christmas tree screen, its gift box and its entrance button on a seeded configuration,
 * calling the click methods directly and moving time forward with StepSeconds. The shake counters
 * sit in a model shared by the views, so Open sets them all before it shows a new screen. A shake
 * spends a counter, may move to the next tree and opens the gift box, and the box plays an
 * advertisement before it asks for the reward. The list in ads->events scripts what the
 * advertisement reports, and ads->plays records each start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "reward/extensions/tasks/qn_christmas_box_view.h"
#include "reward/extensions/tasks/qn_christmas_task_entrance.h"
#include "reward/extensions/tasks/qn_christmas_task_model.h"
#include "reward/extensions/tasks/qn_christmas_task_view.h"
#include "reward/extensions/tasks/seasonal_fixture.h"
#include "reward/extensions/tasks/task_constants.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnChristmasBoxView;
using reward::QnChristmasTaskModel;
using reward::QnChristmasTaskView;

// The lower-case brl row shows that letter case does not matter. PHP and an empty code both get
// the default amounts.
TEST(ChristmasTreeAmounts, FiveCurrenciesHaveTheirOwnAmountsAndEveryOtherTheDefault) {
  const std::vector<std::pair<std::string, std::array<int, 3>>> cases = {
      {"IDR", {300000, 750000, 1500000}},
      {"brl", {10, 25, 50}},
      {"THB", {60, 150, 300}},
      {"RUB", {200, 500, 1000}},
      {"NGN", {800, 2000, 4000}},
      {"PHP", {20, 50, 100}},
      {"", {20, 50, 100}},
  };
  for (const auto& [currency, amounts] : cases) {
    SCOPED_TRACE(currency);
    EXPECT_EQ(QnChristmasTaskView::AmountsFor(currency), amounts);
  }
}

class ChristmasScreensTest : public seasonaltest::SeasonalTest {
 protected:
  // Counters as given; the seed's trees unlock at 0, 2 and 5 shakes, one shake per 2 levels.
  QnChristmasTaskView* Open(int can, int has, int current = 0) {
    QnChristmasTaskModel& model = QnChristmasTaskModel::Instance();
    // The counters have to be in place before Show, because the screen picks its tree from them
    // when it opens.
    model.SetCanShakeTimes(can);
    model.SetHasShakeTimes(has);
    model.SetCurrentLevel(current);
    // Both views are removed first, as a gift box or screen from an earlier round would otherwise
    // be found in place of the new one.
    Manager().DestroyView(ExtendsSceneType::ChristmasTask);
    Manager().DestroyView(ExtendsSceneType::ChristmasReward);
    Step();
    model.Show(nullptr);
    Settle();
    Step(2);
    return Shown<QnChristmasTaskView>(ExtendsSceneType::ChristmasTask);
  }
  static platform::Vector2 Strip(const QnChristmasTaskView& v) { return v.treeContent->anchoredPosition; }
  // A missing Amount node gives a marker text, so the comparison fails with a readable message
  // instead of a null access.
  static std::string Amount(const QnChristmasTaskView& v, int i) {
    platform::Transform* t = v.TreesObj[static_cast<std::size_t>(i)]->transform().Find("Amount");
    return t ? t->GetComponent<platform::Text>()->text() : "<none>";
  }
  // Also false when the tree has no Lock node at all, so a false result does not prove that the
  // node exists.
  static bool LockShown(const QnChristmasTaskView& v, int i) {
    platform::Transform* t = v.TreesObj[static_cast<std::size_t>(i)]->transform().Find("Lock");
    return t && t->gameObject().activeSelf();
  }
  QnChristmasBoxView* Box() { return Shown<QnChristmasBoxView>(ExtendsSceneType::ChristmasReward); }
};

TEST_F(ChristmasScreensTest, TheLastUnlockedTreeIsCurrentAndTheStripRestsUnderIt) {
  struct Case {
    int has;
    int index;
    float x;
  };
  // Three shakes pass the limits 0 and 2 but not 5, so the second tree, index 1, is current. The
  // strip moves 750 to the left for each tree: 750, 0, -750.
  for (const Case& c : std::vector<Case>{{0, 0, 750}, {3, 1, 0}, {5, 2, -750}}) {
    SCOPED_TRACE(c.has);
    QnChristmasTaskView* v = Open(1, c.has);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->currentIndex, c.index);
    EXPECT_EQ(v->unlockIndex, c.index);
    EXPECT_FLOAT_EQ(Strip(*v).x, c.x);
    EXPECT_FLOAT_EQ(Strip(*v).y, -74.2f);
    EXPECT_TRUE(Active(v->shakeBtn));
    EXPECT_EQ(Active(v->nextBtn), c.index < 2);
    EXPECT_EQ(Active(v->lastBtn), c.index > 0);
  }
  Login("BRL", "R$");
  QnChristmasTaskView* v = Open(1, 0);
  ASSERT_TRUE(v);
  // The headline uses the largest of the three BRL amounts, 10, 25 and 50, while the first tree
  // shows the smallest.
  EXPECT_EQ(TextOf(v->rewardText), "Win up to R$50");
  EXPECT_EQ(Amount(*v, 0), "R$10");
  // The screen was opened four times, three times in the loop and once here, with one report for
  // each opening.
  EXPECT_EQ(ReportsOf("tree_icon_pageshow").size(), 4u);
}

// One shake is already counted, so the next makes two and reaches the second tree's limit. The
// counters change at the click, before the animation has run.
TEST_F(ChristmasScreensTest, AShakeSpendsOneMovesOnToTheTreeItUnlocksAndOpensTheGiftBox) {
  QnChristmasTaskView* v = Open(2, 1);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->currentIndex, 0);
  v->OnShakeClick();
  EXPECT_TRUE(v->isLockView);
  EXPECT_EQ(QnChristmasTaskModel::Instance().CanShakeTimes(), 1);
  EXPECT_EQ(QnChristmasTaskModel::Instance().HasShakeTimes(), 2);
  // Stops in the middle of the shake. The second click, the move to the next tree and the close
  // all have to be ignored until the lock is released.
  StepSeconds(0.4f);
  v->OnShakeClick();
  v->OnNextBtnClick();
  v->CloseView();
  EXPECT_EQ(QnChristmasTaskModel::Instance().CanShakeTimes(), 1) << "the shake locks the screen";
  EXPECT_EQ(v->currentIndex, 0);
  EXPECT_TRUE(Shown<QnChristmasTaskView>(ExtendsSceneType::ChristmasTask));
  StepSeconds(0.5f);
  EXPECT_FALSE(v->isLockView);
  EXPECT_EQ(v->currentIndex, 1);
  EXPECT_EQ(v->unlockIndex, 1);
  EXPECT_TRUE(Box());
  // The lock is released before the strip has finished sliding; these 0.3 seconds let it come to
  // rest at x = 0, the place of index 1.
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(Strip(*v).x, 0);
  EXPECT_TRUE(Active(v->shakeBtn));
  EXPECT_FALSE(LockShown(*v, 1));
  // The shake turns the tree, so its angle has to be back at zero afterwards or the tree would
  // stay tilted.
  EXPECT_NEAR(v->TreesObj[0]->transform().Find("Tree")->localEulerAngles().z, 0, 0.01);
  // The click made during the lock is not reported, so one entry remains. Tree numbers in reports
  // start at 1: index 0 is "1", and the tree moved to is "2".
  EXPECT_EQ(ReportsOf("tree_shake_click"),
            (std::vector<std::string>{R"({"can_withdraw":"yes","tree":"1"})"}));
  EXPECT_EQ(ReportsOf("tree_morereward_click"), (std::vector<std::string>{R"({"tree":"2"})"}));
}

TEST_F(ChristmasScreensTest, WithoutShakesTheToastTellsTheLevelsStillNeededAndASecondOnlyChangesTheText) {
  // One shake takes two passed levels, so with one level passed the toast asks for 1 more, and
  // with none it asks for 2.
  QnChristmasTaskView* v = Open(0, 0, 1);
  ASSERT_TRUE(v);
  const float rest = v->toast->localPosition().y;
  v->OnShakeClick();
  EXPECT_EQ(TextOf(v->contentText), "Pass 1 more levels to shake the tree");
  EXPECT_TRUE(v->running);
  EXPECT_FALSE(v->isLockView);
  EXPECT_FALSE(Box());
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(v->toast->localPosition().y, rest);
  EXPECT_FLOAT_EQ(v->canvasGroup->alpha, 1);
  // The count is changed while the toast is still up, so the second click has to produce a
  // different text without starting the fade again.
  QnChristmasTaskModel::Instance().SetCurrentLevel(0);
  v->OnShakeClick();
  EXPECT_EQ(TextOf(v->contentText), "Pass 2 more levels to shake the tree");
  EXPECT_FLOAT_EQ(v->canvasGroup->alpha, 1) << "the running toast does not restart";
  StepSeconds(2);
  EXPECT_FALSE(v->running);
  EXPECT_FLOAT_EQ(v->canvasGroup->alpha, 0);
  EXPECT_EQ(QnChristmasTaskModel::Instance().CanShakeTimes(), 0);
  // Refused clicks are reported as well, both with "no".
  EXPECT_EQ(ReportsOf("tree_shake_click"),
            (std::vector<std::string>(2, R"({"can_withdraw":"no","tree":"1"})")));
}

TEST_F(ChristmasScreensTest, AWatchedAdvertisementUnlocksALockedTreeThatAllowsIt) {
  struct Case {
    std::vector<std::string> events;
    bool unlocks;
  };
  // The reward event decides: an advertisement that is closed without it, or that fails to load,
  // leaves the tree locked.
  const std::vector<Case> cases = {
      {{"loadShow", "rewardFinish", "close"}, true},
      {{"loadShow", "close"}, false},
      {{"loadFail"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events.back());
    QnChristmasTaskView* v = Open(0, 0);
    ASSERT_TRUE(v);
    // A locked tree can be visited; it offers the video button in place of the shake button.
    v->OnNextBtnClick();
    StepSeconds(0.3f);
    ASSERT_EQ(v->currentIndex, 1);
    EXPECT_TRUE(LockShown(*v, 1));
    EXPECT_TRUE(Active(v->videoBtn));
    EXPECT_FALSE(Active(v->shakeBtn));
    EXPECT_EQ(TextOf(v->tipsText), "Shakes to unlock this tree: 0/2");
    ads->events = c.events;
    // The checks follow without a frame in between, so the scripted events are handled inside this
    // call and the screen is unlocked again when it returns.
    v->OnVideoBtnCick();
    EXPECT_FALSE(v->isLockView);
    // The reward lifts the counter straight to the tree's limit of 2, not by one.
    EXPECT_EQ(QnChristmasTaskModel::Instance().HasShakeTimes(), c.unlocks ? 2 : 0);
    EXPECT_EQ(v->unlockIndex, c.unlocks ? 1 : 0);
    EXPECT_EQ(Active(v->shakeBtn), c.unlocks);
    EXPECT_EQ(LockShown(*v, 1), !c.unlocks);
    EXPECT_EQ(Active(v->videoBtn), !c.unlocks);
  }
  // The failed load counts as a play too, so three rows give three entries.
  EXPECT_EQ(ads->plays, std::vector<std::string>(3, "ChristmasTask 0"));
}

TEST_F(ChristmasScreensTest, TheGiftBoxGrowsInAndOffersNoThanksOnlyAfterThreeAndAHalfSeconds) {
  QnChristmasTaskView* v = Open(1, 0);
  ASSERT_TRUE(v);
  v->OnShakeClick();
  // This is long enough for the shake to end and the box to appear, but its mask is still fully
  // transparent.
  StepSeconds(0.9f);
  QnChristmasBoxView* box = Box();
  ASSERT_TRUE(box);
  EXPECT_FLOAT_EQ(box->mask->color.a, 0);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(box->mask->color.a, 0.6f) << "grown after 0.5 s";
  EXPECT_FLOAT_EQ(box->boxAni->transform().localScale().x, 1);
  EXPECT_TRUE(box->image->sprite());
  // Brings the box to about 3.3 seconds, just short of the moment the button appears; the next
  // half second passes it.
  StepSeconds(2.7f);
  EXPECT_LT(box->noThanksBtn->transform().localScale().x, 0.01f) << "3.3 s";
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(box->noThanksBtn->transform().localScale().x, 1);
  // Declining closes the box without asking for a reward, and the shake that opened it stays
  // spent.
  box->CloseView(true);
  Step();
  EXPECT_FALSE(Box());
  EXPECT_EQ(QnChristmasTaskModel::Instance().CanShakeTimes(), 0) << "no thanks does not return the shake";
  EXPECT_EQ(Requests("/main/ad/rebate"), 0u);
}

TEST_F(ChristmasScreensTest, ATapPulsesTheBoxAndAWatchedGiftClosesItWhileAnEarlyCloseLeavesItOpen) {
  QnChristmasTaskView* v = Open(1, 0);
  ASSERT_TRUE(v);
  v->OnShakeClick();
  StepSeconds(1);
  QnChristmasBoxView* box = Box();
  ASSERT_TRUE(box);
  // This advertisement closes without the reward event, so the box has to unlock, stay open and
  // send no request, ready for another try.
  ads->events = {"loadShow", "close"};
  box->OpenBox();
  EXPECT_TRUE(box->isLockView);
  // Still inside the pulse: neither a second tap nor a close may take effect, and the
  // advertisement has not started.
  StepSeconds(0.4f);
  box->OpenBox();
  box->CloseView(true);
  EXPECT_TRUE(ads->plays.empty()) << "the pulse runs first";
  StepSeconds(0.5f);
  Settle();
  ASSERT_EQ(ads->plays, (std::vector<std::string>{"ChristmasReward 0"}));
  EXPECT_FALSE(box->isLockView);
  EXPECT_EQ(Box(), box) << "an early close leaves the box open";
  EXPECT_EQ(Requests("/main/ad/rebate"), 0u);

  // The same box is tapped again, this time with the reward event, which sends the one request and
  // closes the box.
  ads->events = {"loadShow", "rewardFinish", "close"};
  box->OpenBox();
  StepSeconds(0.9f);
  Settle();
  EXPECT_EQ(ads->plays.size(), 2u);
  const auto sent = backend->RequestsTo("/main/ad/rebate");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].body.find("christmas_tree"), std::string::npos);
  Step();
  EXPECT_FALSE(Box());
  EXPECT_TRUE(RewardPopupShown());
  // OpenBox was called three times, but the tap during the pulse is not reported.
  EXPECT_EQ(ReportsOf("tree_reward_click").size(), 2u);
}

TEST_F(ChristmasScreensTest, TheEntranceLightsWhileShakesWaitAndAClickClearsItUntilTheNextGrant) {
  QnChristmasTaskModel& model = QnChristmasTaskModel::Instance();
  model.SetCanShakeTimes(0);
  platform::GameObject* button = platform::GameObject::Create("ChristmasEntrance");
  button->AddComponent<platform::Image>();
  button->AddComponent<platform::Button>();
  platform::GameObject* light = platform::GameObject::Create("Light", &button->transform());
  light->AddComponent<platform::Animation>();
  // The light and the tip start switched off, so when they are found active later the entrance has
  // done it.
  light->SetActive(false);
  platform::GameObject* tips = platform::GameObject::Create("Tips", &button->transform());
  tips->SetActive(false);
  auto* entrance = button->AddComponent<reward::QnChristmasTaskEntrance>();
  entrance->light = platform::Ref<platform::Animation>(light->GetComponent<platform::Animation>());
  entrance->tips = platform::Ref<platform::GameObject>(tips);
  Step(2);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FALSE(tips->activeSelf());
  EXPECT_FALSE(entrance->showTips) << "no shake: the tip stays off until a grant";
  // The model raises its update as soon as the count grows, so the tip is checked without running
  // a frame.
  model.SetCanShakeTimes(1);
  EXPECT_TRUE(tips->activeSelf());
  EXPECT_TRUE(light->activeSelf());
  // The click clears the tip although a shake is still left, so the tip marks a new grant and not
  // simply a count above zero.
  entrance->OpenView();
  Settle();
  EXPECT_FALSE(tips->activeSelf());
  entrance->FlushUI();
  EXPECT_FALSE(tips->activeSelf()) << "a refresh does not relight a cleared tip";
  model.SetCanShakeTimes(0);
  EXPECT_FALSE(tips->activeSelf()) << "using a shake raises nothing";
  // Going from 0 back to 1 is growth again and lights the tip a second time; the drop before it
  // did not.
  model.SetCanShakeTimes(1);
  EXPECT_TRUE(tips->activeSelf());
  EXPECT_EQ(ReportsOf("tree_icon_click").size(), 1u);
  // With the switches off, a refresh hides the whole button and not just its tip.
  Switches({});
  entrance->FlushUI();
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(ChristmasScreensTest, OnTheLastTreeAShakeOnlyRefreshesAndTheFirstTreeKeepsItsLookWhenLocked) {
  // Five shakes already unlock the third and last tree, so the index has nowhere to move after the
  // shake, but the gift box still opens.
  QnChristmasTaskView* v = Open(1, 5);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->currentIndex, 2);
  v->OnShakeClick();
  StepSeconds(1);
  EXPECT_EQ(v->currentIndex, 2);
  EXPECT_EQ(v->unlockIndex, 2);
  EXPECT_TRUE(Box());
  EXPECT_EQ(TextOf(v->shakeText), "Shakes left: 0");

  // Raises the first tree's limit from 0 to 1, so that with no shakes not one tree is unlocked.
  // Open fetches the configuration again, and the screen falls back to index 0.
  backend->WithState(
      [](standin::State& state) { state["christmas"]["config"]["Trees"][0]["unlockLevel"] = 1; });
  v = Open(0, 0);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->currentIndex, 0);
  EXPECT_TRUE(v->tipsText->transform().parent()->gameObject().activeSelf())
      << "the first tree shows its unlock progress";
  // A locked first tree differs from the others: it shows progress but no lock.
  EXPECT_FALSE(LockShown(*v, 0));
  platform::Image* part = v->TreesObj[0]->transform().Find("Tree")->GetComponent<platform::Image>();
  EXPECT_FLOAT_EQ(part->color.r, 1) << "its tint stays as authored";
}

}  // namespace
