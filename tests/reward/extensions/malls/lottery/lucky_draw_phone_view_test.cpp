// The phone lottery's screen: the activity and day checks, the weighted draw and its refusals,
// the key and advertisement paths, the lock while the table runs, the prize pop-up and the bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "reward/extensions/malls/lottery/lottery_screen_fixture.h"

namespace {

using lotterytest::Prize;
using reward::LotteryProbability;
using reward::QnLuckyDrawPhoneModel;
using reward::QnLuckyDrawPhoneView;
using M = QnLuckyDrawPhoneModel;

TEST(LuckyDrawRules, ANewActivityStartsOnANewTitleOrOnOrAfterTheEndDate) {
  struct Case {
    const char* stored;
    int over[3];
    int today[3];
    bool fresh;
  };
  const std::vector<Case> cases = {
      {"", {0, 0, 0}, {2027, 1, 30}, true},           // nothing stored
      {"Week", {0, 0, 0}, {2027, 1, 30}, true},       // a title without an end date
      {"Other", {2027, 2, 6}, {2027, 1, 30}, true},   // a new title
      {"Week", {2027, 2, 6}, {2027, 2, 5}, false},    // the last day
      {"Week", {2027, 2, 6}, {2027, 2, 6}, true},     // the end date
      {"Week", {2027, 2, 6}, {2027, 3, 1}, true},     // missed the end date
      {"Week", {2027, 1, 3}, {2026, 12, 31}, false},  // across the year end
      {"Week", {2027, 1, 3}, {2027, 1, 3}, true},
      {"Week", {2028, 3, 1}, {2028, 2, 29}, false},  // a leap day before the end
      {"Week", {2027, 2, 6}, {2026, 2, 6}, false},   // a date set a year back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(c.today[1]) + "/" + std::to_string(c.today[2]));
    EXPECT_EQ(QnLuckyDrawPhoneView::IsNewActivity(c.stored, "Week", c.over[0], c.over[1], c.over[2],
                                                  platform::DateTime(c.today[0], c.today[1], c.today[2])),
              c.fresh);
  }
}

std::vector<LotteryProbability> Prizes(const std::vector<std::pair<int, int>>& typeAndChance) {
  std::vector<LotteryProbability> prizes;
  for (const auto& [type, chance] : typeAndChance) {
    LotteryProbability p;
    p.RewardType = type;
    p.RewardCount = 1;
    p.Chance = chance;
    prizes.push_back(p);
  }
  return prizes;
}

TEST(LuckyDrawRules, TheWeightedDrawTakesTheFirstRunningTotalAboveR) {
  struct Case {
    std::vector<std::pair<int, int>> prizes;
    int phonekey;
    int lazadakey;
    std::size_t cells;
    int r;
    std::optional<int> drawn;
  };
  const std::vector<Case> cases = {
      {{{0, 0}, {0, 5}, {3, 5}}, 0, 0, 10, 0, 1},  // a zero weight never wins
      {{{0, 0}, {0, 5}, {3, 5}}, 0, 0, 10, 4, 1},
      {{{0, 0}, {0, 5}, {3, 5}}, 0, 0, 10, 5, 2},
      {{{0, 0}, {0, 5}, {3, 5}}, 0, 0, 10, 9, 2},
      {{{1, 5}, {0, 5}}, 8, 0, 10, 0, 0},   // phone pieces while fewer than 9 are held
      {{{1, 5}, {0, 5}}, 9, 0, 10, 0, 1},   // and not with 9
      {{{2, 5}, {0, 5}}, 0, 18, 10, 0, 0},  // coupon pieces up to 18 held
      {{{2, 5}, {0, 5}}, 0, 19, 10, 0, 1},
      {{{4, 5}, {0, 5}}, 0, 0, 10, 0, 1},  // an unknown type never
      {{{1, 5}, {2, 5}}, 9, 19, 10, 0, std::nullopt},
      {{{0, 0}, {3, 0}}, 0, 0, 10, 0, std::nullopt},
      {{{0, 5}, {3, 5}}, 0, 0, 1, 5, std::nullopt},  // the second prize has no cell
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    const auto prizes = Prizes(c.prizes);
    EXPECT_EQ(QnLuckyDrawPhoneView::PickPrize(prizes, c.phonekey, c.lazadakey, c.cells, c.r), c.drawn);
  }
  EXPECT_EQ(QnLuckyDrawPhoneView::CandidateWeight(Prizes({{0, 0}, {0, 5}, {3, 5}, {1, 7}}), 9, 0, 10), 10);
  EXPECT_EQ(QnLuckyDrawPhoneView::CandidateWeight(Prizes({{0, 5}, {3, 5}}), 0, 0, 1), 5);
}

class LuckyDrawScreenTest : public lotterytest::LotteryScreenTest {};

TEST_F(LuckyDrawScreenTest, OpeningsStartActivitiesAndDays) {
  SkipGuide();
  M::SetEveryDayDrawCount(4);
  View* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->title->text(), "Lucky Phone Week");
  EXPECT_EQ(M::keyCount(), 1);
  EXPECT_EQ(M::EveryDayDrawCount(), 4) << "a new activity leaves the daily draws";
  EXPECT_EQ((std::vector<int>{M::ActivityStartYear(), M::ActivityStartMonth(), M::ActivityStartDay(),
                              M::ActivityOverYear(), M::ActivityOverMonth(), M::ActivityOverDay()}),
            (std::vector<int>{2027, 1, 30, 2027, 2, 6}));
  EXPECT_EQ((std::vector<int>{M::_Year(), M::_Month(), M::_Day()}), (std::vector<int>{2027, 1, 30}));
  EXPECT_EQ(Reports("lucky_draw_page_show"), 1u);

  struct Visit {
    int date[3];
    int keys;
    int draws;
    int phone;
  };
  // Each visit starts from 5 keys, 3 draws, 4 phone pieces and a claimed sign-in.
  const std::vector<Visit> visits = {
      {{2027, 1, 30}, 5, 3, 4},   // the same day
      {{2027, 1, 31}, 5, 15, 4},  // a later day refills the draws only
      {{2027, 1, 29}, 5, 3, 4},   // a date set backwards
      {{2027, 2, 6}, 1, 3, 0},    // the end date starts a new activity
      {{2027, 3, 20}, 1, 3, 0},   // so does any date after it
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(std::to_string(v.date[1]) + "/" + std::to_string(v.date[2]));
    Screen()->CloseView();
    Step(2);
    ASSERT_EQ(Screen(), nullptr);
    M::SetKeyCount(5);
    M::SetEveryDayDrawCount(3);
    M::SetPhonekey(4);
    M::SetSignCount(1);
    Today(v.date[0], v.date[1], v.date[2]);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(M::keyCount(), v.keys);
    EXPECT_EQ(M::EveryDayDrawCount(), v.draws);
    EXPECT_EQ(M::phonekey(), v.phone);
    EXPECT_EQ(Screen()->keyTxt->text(), std::to_string(v.keys));
    if (v.draws == 15 || v.keys == 1) {
      EXPECT_EQ(M::signCount(), 0);
    }
  }
  EXPECT_EQ((std::vector<int>{M::ActivityOverYear(), M::ActivityOverMonth(), M::ActivityOverDay()}),
            (std::vector<int>{2027, 3, 27}));
}

TEST_F(LuckyDrawScreenTest, AKeyDrawLocksTheScreenLandsOnTheDrawnCellAndGrantsIt) {
  StoreActivity();
  Prizes(TenPrizes(2, 2, 2));
  View* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Active(view->drawBtnKey));
  EXPECT_FALSE(Active(view->drawBtnAds));
  EXPECT_EQ(view->tablePanel->cells.size(), 10u);
  EXPECT_EQ(view->lazadaCountTxt->text(), "0/20");
  Click(view->drawBtn);
  EXPECT_EQ(M::keyCount(), 0);
  EXPECT_EQ(M::EveryDayDrawCount(), 14);
  EXPECT_TRUE(view->lockView);
  EXPECT_EQ(view->drawIndex, 2);
  EXPECT_FALSE(Active(view->drawBtnKey));
  EXPECT_TRUE(Active(view->drawBtnAds));
  EXPECT_EQ(Reports("lucky_draw_click"), 1u);

  // While the table runs the draw and close buttons do nothing; the rules still open.
  Click(view->drawBtn);
  Click(view->close);
  Step(2);
  ASSERT_EQ(Screen(), view);
  EXPECT_EQ(M::EveryDayDrawCount(), 14);
  EXPECT_TRUE(screenDevice->plays.empty());
  Click(view->peraturanBtn);
  Step(2);
  EXPECT_TRUE(RuleShown());

  Land(view);
  EXPECT_FALSE(view->lockView);
  EXPECT_EQ(view->tablePanel->currentCell, 2);
  EXPECT_TRUE(Active(view->TipsView));
  EXPECT_EQ(M::lazadakey(), 2);
  EXPECT_EQ(view->lazadaCountTxt->text(), "2/20");
  EXPECT_FLOAT_EQ(view->lazadaPrecent->fillAmount, 0.1f);
  EXPECT_TRUE(view->lazadaRedeemBtn->transform().Find(View::kLockedName)->gameObject().activeSelf());
  Click(view->TipsOk);
  EXPECT_FALSE(Active(view->TipsView));
}

TEST_F(LuckyDrawScreenTest, PrizesFillTheirBarsAndNothingShowsNoPopUp) {
  struct Case {
    int type;
    int count;
    int phone;
    int lazada;
    int keys;
    bool popUp;
  };
  const std::vector<Case> cases = {
      {0, 3, 0, 0, 3, true},
      {1, 2, 2, 0, 0, true},
      {2, 1, 0, 1, 0, true},
      {3, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    StoreActivity();
    M::SetKeyCount(1);
    M::SetPhonekey(0);
    M::SetLazadakey(0);
    Prizes(TenPrizes(7, c.type, c.count));
    View* view = Open();
    ASSERT_NE(view, nullptr);
    Click(view->drawBtn);
    Land(view);
    EXPECT_EQ(M::keyCount(), c.keys);
    EXPECT_EQ(M::phonekey(), c.phone);
    EXPECT_EQ(M::lazadakey(), c.lazada);
    EXPECT_EQ(Active(view->TipsView), c.popUp);
    EXPECT_EQ(view->phoneInfoCountTxt->text(), std::to_string(c.phone) + "/10");
    EXPECT_EQ(view->phoneInfoTxt->text(), "Nova X5 phone");
    view->CloseView();
    Step(2);
  }
  // A full phone bar drops its locked look.
  M::SetPhonekey(10);
  View* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->phoneRedeemBtn->transform().Find(View::kLockedName)->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(view->phonePrecent->fillAmount, 1.0f);
}

TEST_F(LuckyDrawScreenTest, WithoutAKeyTheDrawPlaysAVideoAndDrawsOnlyWhenRewarded) {
  StoreActivity();
  Prizes(TenPrizes(4, 3, 0));
  M::SetKeyCount(0);
  View* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Active(view->drawBtnAds));

  screenDevice->events = {"loadShow", "close"};
  Click(view->drawBtn);
  EXPECT_EQ(screenDevice->plays, (std::vector<std::string>{"LuckyDrawPhone 0 size_smart"}));
  EXPECT_FALSE(view->lockView);
  EXPECT_EQ(M::EveryDayDrawCount(), 15);

  screenDevice->events = {"loadShow", "rewardFinish", "close"};
  Click(view->drawBtn);
  EXPECT_TRUE(view->lockView);
  EXPECT_EQ(M::EveryDayDrawCount(), 14);
  EXPECT_EQ(M::keyCount(), 0);
  EXPECT_EQ(view->drawIndex, 4);
  Land(view);
  EXPECT_FALSE(view->lockView);

  // Two videos started before the first closes draw once with one draw left.
  M::SetEveryDayDrawCount(1);
  screenDevice->hold = true;
  Click(view->drawBtn);
  Click(view->drawBtn);
  ASSERT_EQ(screenDevice->held.size(), 2u);
  screenDevice->Release();
  EXPECT_EQ(M::EveryDayDrawCount(), 0);
  EXPECT_TRUE(Active(view->toast));
  Land(view);

  // No draws left: the toast for 5 s, no video.
  screenDevice->hold = false;
  const std::size_t plays = screenDevice->plays.size();
  view->HideToast();
  Click(view->drawBtn);
  EXPECT_EQ(screenDevice->plays.size(), plays);
  EXPECT_TRUE(Active(view->toast));
  EXPECT_EQ(view->toastTxt->text(), "No draws left today. Come back tomorrow!");
  EXPECT_EQ(M::EveryDayDrawCount(), 0);
  engine.Step(60 * 4);
  EXPECT_TRUE(Active(view->toast));
  engine.Step(70);
  EXPECT_FALSE(Active(view->toast));
}

TEST_F(LuckyDrawScreenTest, ADrawWithNothingToLandOnSpendsNothing) {
  StoreActivity();
  nlohmann::json prizes = nlohmann::json::array();
  for (int i = 0; i < 10; ++i) prizes.push_back(Prize(i % 2 == 0 ? 1 : 2, 1, 5));
  Prizes(prizes);
  M::SetPhonekey(9);
  M::SetLazadakey(19);
  View* view = Open();
  ASSERT_NE(view, nullptr);
  Click(view->drawBtn);
  EXPECT_EQ(M::keyCount(), 1);
  EXPECT_EQ(M::EveryDayDrawCount(), 15);
  EXPECT_FALSE(view->lockView);
  EXPECT_FALSE(view->tablePanel->IsOnClickPlaying());
  EXPECT_EQ(view->toastTxt->text(), "Nothing can be drawn right now. Please try again later.");
  M::SetKeyCount(0);
  Click(view->drawBtn);
  EXPECT_TRUE(screenDevice->plays.empty()) << "no video for a draw that cannot land";
  EXPECT_EQ(M::EveryDayDrawCount(), 15);
}

}  // namespace
