// The phone lottery's task rows and the coupon-visit confirmation, the winner ticker and the prize
// light, and the first-visit guide.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "reward/core/frame_const.h"
#include "reward/extensions/malls/lottery/lottery_screen_fixture.h"
#include "reward/extensions/malls/lottery/lucky_draw_task_item.h"

namespace {

using lotterytest::Prize;
using reward::LuckyDrawTask;
using reward::QnLuckyDrawPhoneModel;
using reward::QnLuckyDrawPhoneView;
using M = QnLuckyDrawPhoneModel;
constexpr const char* kConfirm = "/main/luckyDraw/lazadaVisit";

class LuckyDrawTasksTest : public lotterytest::LotteryScreenTest {
 protected:
  reward::LuckyDrawTaskItem* Row(View* view, std::size_t i) { return view->luckyDrawTaskItems.at(i).Get(); }
  std::size_t Clicks() const {
    std::size_t n = 0;
    for (const standin::Request& r : backend->Requests())
      if (r.path.rfind("/track/click/", 0) == 0) ++n;
    return n;
  }
  void Focus() {
    Screen()->OnApplicationFocus(true);
    Settle();
  }
};

TEST_F(LuckyDrawTasksTest, RowsFollowTheCouponAndTheDaysVisit) {
  struct Case {
    bool coupon;
    int lazadaCount;
    std::vector<std::string> rows;  // names of the shown rows
    bool secondShown;
  };
  const std::vector<Case> cases = {
      {true, 0, {"Visit the shop with today's coupon", "Daily sign-in"}, true},
      {false, 0, {"Daily sign-in"}, false},
      {false, 1, {"Visit the shop with today's coupon", "Daily sign-in"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coupon) + " " + std::to_string(c.lazadaCount));
    StoreActivity();
    CouponSwitch(c.coupon ? 1 : 0);
    M::SetLazadaCount(c.lazadaCount);
    View* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->luckyDrawTasks.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(Row(view, i)->nameTxt->text(), c.rows[i]);
    EXPECT_EQ(Row(view, 1)->gameObject().activeSelf(), c.secondShown);
    if (c.lazadaCount == 1) {
      EXPECT_FALSE(Row(view, 0)->redeemButton->gameObject().activeSelf());
    }
    view->CloseView();
    Step(2);
  }
}

TEST_F(LuckyDrawTasksTest, SignInGrantsAKeyOnceADay) {
  StoreActivity();
  CouponSwitch(0);
  View* view = Open();
  ASSERT_NE(view, nullptr);
  reward::LuckyDrawTaskItem* row = Row(view, 0);
  EXPECT_EQ(row->taskCountTxt->text(), "<color=#FF5A36>0/1</color>");
  EXPECT_EQ(row->rewardCountTxt->text(), "+1");
  Click(row->redeemButton);
  EXPECT_EQ(M::keyCount(), 2);
  EXPECT_EQ(M::signCount(), 1);
  EXPECT_EQ(view->keyTxt->text(), "2");
  EXPECT_EQ(row->taskCountTxt->text(), "<color=#2EAD4B>1/1</color>");
  EXPECT_FALSE(row->redeemButton->gameObject().activeSelf());
  EXPECT_NE(std::find(trace.begin(), trace.end(), R"(report lucky_draw_task_claim {"taskType":"1"})"),
            trace.end());
  view->CloseView();
  Step(2);
  view = Open();
  EXPECT_FALSE(Row(view, 0)->redeemButton->gameObject().activeSelf()) << "still done today";
  view->CloseView();
  Step(2);
  Today(2027, 1, 31);
  view = Open();
  EXPECT_TRUE(Row(view, 0)->redeemButton->gameObject().activeSelf());
  EXPECT_EQ(M::signCount(), 0);
}

TEST_F(LuckyDrawTasksTest, ACouponVisitIsConfirmedOnAReturnAfterItsClick) {
  StoreActivity();
  View* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->lazadaBean.show);
  Focus();
  EXPECT_EQ(Requests(kConfirm), 0u) << "nothing to confirm before the shop was opened";

  // The server has not heard of the visit yet: 0, then an answer that is no integer.
  backend->SetFault(kConfirm,
                    standin::FaultStep{.times = 1, .body = std::string(R"({"code":0,"data":"yes"})")});
  Click(Row(view, 0)->redeemButton);
  Settle();
  EXPECT_EQ(Clicks(), 1u);
  ASSERT_EQ(screenDevice->opened.size(), 1u);
  EXPECT_EQ(screenDevice->opened[0], view->lazadaBean.deeplink + " | " + view->lazadaBean.clickUrl);
  EXPECT_NE(view->lazadaBean.deeplink.find(lotterytest::kMacro), std::string::npos);
  EXPECT_NE(std::find(trace.begin(), trace.end(), R"(report lucky_draw_task_claim {"taskType":"0"})"),
            trace.end());
  Focus();
  EXPECT_EQ(Requests(kConfirm), 1u);
  EXPECT_EQ(M::lazadaCount(), 0);
  EXPECT_EQ(M::keyCount(), 1);
  EXPECT_TRUE(logs.Contains("not confirmed"));

  Focus();
  EXPECT_EQ(Requests(kConfirm), 2u);
  EXPECT_EQ(M::lazadaCount(), 1);
  EXPECT_EQ(M::keyCount(), 2);
  EXPECT_FALSE(Row(view, 0)->redeemButton->gameObject().activeSelf());
  EXPECT_EQ(Row(view, 0)->taskCountTxt->text(), "<color=#2EAD4B>1/1</color>");
  Focus();
  EXPECT_EQ(Requests(kConfirm), 2u) << "confirmed once a day";
}

TEST_F(LuckyDrawTasksTest, AConfirmationAnsweredAfterTheScreenClosedDoesNothing) {
  StoreActivity();
  View* view = Open();
  ASSERT_NE(view, nullptr);
  Click(Row(view, 0)->redeemButton);
  Settle();
  backend->SetFault(kConfirm, standin::FaultStep{.delay = std::chrono::milliseconds(200)});
  view->OnApplicationFocus(true);
  view->OnApplicationFocus(true);
  view->CloseView();
  Settle();
  EXPECT_EQ(Requests(kConfirm), 1u) << "one question at a time";
  EXPECT_EQ(M::lazadaCount(), 0);
  EXPECT_EQ(M::keyCount(), 1);
}

TEST_F(LuckyDrawTasksTest, TheTickerWritesALineByTheAccountsCurrency) {
  struct Case {
    const char* currency;
    const char* pattern;
  };
  const std::vector<Case> cases = {
      {"IDR", R"(08\*{5,10}\d{1,4})"},
      {"RUB", R"(\d{1,4}\*{7,15}\d{1,4})"},
      {"NGN", R"(\+234\*{9}\d{1,4})"},
      {"THB", R"(0\*{6}\d{1,4})"},
      {"MYR", R"(([a-z]{2}){4}\*{5,7}@mail\.com)"},
  };
  const std::vector<std::string> names = {"al", "bo", "ca", "di"};
  platform::Random random(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    std::set<std::string> prizes;
    std::set<std::size_t> lengths;
    for (int i = 0; i < 60; ++i) {
      const std::string line = View::TickerLine(c.currency, names, "won", "Phone", "Coupon", random);
      std::smatch m;
      ASSERT_TRUE(std::regex_match(line, m, std::regex(std::string(c.pattern) + " won (Phone|Coupon)")))
          << line;
      prizes.insert(m[m.size() - 1]);
      lengths.insert(std::count(line.begin(), line.end(), '*'));
    }
    EXPECT_EQ(prizes.size(), 2u);
    EXPECT_GE(lengths.size(), 1u);
  }
}

TEST_F(LuckyDrawTasksTest, TheTickerCrossesInTenSecondsAndTheLightTurns) {
  StoreActivity();
  CouponSwitch(0);  // the screen opens in the frame of the lottery's reply
  reward::FrameConst::loginInfo->accountDto.currency = "idr";
  View* view = Open();
  ASSERT_NE(view, nullptr);
  const std::string first = view->tweenTxt->text();
  EXPECT_TRUE(
      std::regex_match(first, std::regex(R"(08\*+\d+ just won (Nova X5 phone|RM50 shopping coupon))")))
      << first;
  // The line is placed 0.2 s after it was written.
  auto x = [view] { return view->tweenTxt->transform().localPosition().x; };
  const float before = x();
  for (int i = 0; i < 60 && x() == before; ++i) Step();
  const float half = view->tweenTxt->preferredWidth() / 2;
  EXPECT_NEAR(x(), half + 195, 3);
  Step(300);
  EXPECT_NEAR(x(), (half + 195 - (half + 215)) / 2, 3);
  Step(300);
  EXPECT_NEAR(x(), -(half + 215), 3) << "the next line starts 0.2 s after the pass ended";
  for (int i = 0; i < 30 && x() < 0; ++i) Step();
  const float nextHalf = view->tweenTxt->preferredWidth() / 2;
  EXPECT_NEAR(x(), nextHalf + 195, 3);

  // The prize light turns to 40 degrees in 3 s and starts over.
  ASSERT_TRUE(view->guang);
  Step(90);
  const float half3 = view->guang->localEulerAngles().z;
  EXPECT_GT(half3, 0);
  EXPECT_LT(half3, 40);
}

class LuckyDrawGuideTest : public lotterytest::LotteryScreenTest {
 protected:
  // Clicks every button the screen has but `keep`; each must be ignored.
  void ClickOthers(View* view, const platform::Button* keep) {
    for (const platform::Ref<platform::Button>* b :
         {&view->close, &view->peraturanBtn, &view->drawBtn, &view->TipsOk}) {
      if (b->Get() != keep) (*b)->onClick.Invoke();
    }
    for (auto& row : view->luckyDrawTaskItems)
      if (row && row->redeemButton.Get() != keep) row->redeemButton->onClick.Invoke();
    Step(2);
  }
};

TEST_F(LuckyDrawGuideTest, TheFirstOpeningWalksTheSixSteps) {
  Prizes(TenPrizes(1, 0, 1));
  View* view = Open();
  ASSERT_NE(view, nullptr);
  const int base = view->sortingOrder;
  ASSERT_TRUE(view->isGuideing);
  EXPECT_TRUE(Active(view->guidemask));
  EXPECT_TRUE(Active(view->mask));
  EXPECT_TRUE(Active(view->TextBg));
  EXPECT_FALSE(Active(view->hand));
  EXPECT_NE(view->guideText->text().find("15 times"), std::string::npos);
  EXPECT_EQ(view->TextBg->localPosition().y, 1920.0f / 4);
  EXPECT_EQ(view->guideCanvas8->sortingOrder, base + 3);
  EXPECT_TRUE(view->guideCanvas0->overrideSorting);
  EXPECT_EQ(view->guideCanvas0->sortingOrder, base + 1);

  ClickOthers(view, view->guideButton.Get());
  ASSERT_NE(Screen(), nullptr) << "close ignores clicks during the guide";
  EXPECT_FALSE(RuleShown());
  EXPECT_EQ(M::keyCount(), 1) << "task rows and the draw ignore clicks";
  EXPECT_EQ(view->guideIndex, 0);

  Click(view->guideButton);  // step 0 -> the hand at the draw button
  EXPECT_EQ(view->guideIndex, 1);
  EXPECT_FALSE(view->guideCanvas0->overrideSorting);
  EXPECT_TRUE(view->guideCanvas1->overrideSorting);
  EXPECT_TRUE(Active(view->hand));
  EXPECT_FALSE(Active(view->TextBg));
  EXPECT_EQ(view->hand->position(), view->drawBtn->transform().position());

  Click(view->drawBtn);  // the guided draw
  EXPECT_EQ(M::keyCount(), 0);
  EXPECT_EQ(M::EveryDayDrawCount(), 14);
  EXPECT_EQ(view->drawIndex, 5);
  EXPECT_FALSE(Active(view->mask));
  EXPECT_FALSE(Active(view->hand));
  Land(view);
  EXPECT_EQ(view->tablePanel->currentCell, 5);
  EXPECT_EQ(M::phonekey(), 2) << "the sixth prize is granted";
  EXPECT_TRUE(Active(view->TipsView));
  EXPECT_EQ(view->guideIndex, 2);
  EXPECT_TRUE(Active(view->mask));
  EXPECT_EQ(view->hand->position(), view->TipsOk->transform().position());

  ClickOthers(view, view->TipsOk.Get());
  EXPECT_EQ(view->guideIndex, 2);
  Click(view->TipsOk);  // the second explanation, naming the phone
  EXPECT_FALSE(Active(view->TipsView));
  EXPECT_EQ(view->guideIndex, 3);
  EXPECT_NE(view->guideText->text().find("Nova X5 phone"), std::string::npos);
  EXPECT_EQ(view->TextBg->localPosition().y, 0);
  Click(view->guideButton);
  EXPECT_EQ(view->guideIndex, 4);
  EXPECT_EQ(view->guideText->text(),
            "Out of keys? Finish the tasks below or watch a video to keep spinning.");
  Click(view->guideButton);
  EXPECT_EQ(view->guideIndex, 5);
  EXPECT_TRUE(view->guideCanvas5->overrideSorting);
  EXPECT_EQ(view->hand->position(), view->peraturanBtn->transform().position());
  Step(2);
  EXPECT_FALSE(RuleShown());
  Click(view->peraturanBtn);
  Step(2);
  EXPECT_FALSE(view->isGuideing);
  EXPECT_FALSE(Active(view->guidemask));
  EXPECT_TRUE(RuleShown());

  Manager()
      .GetExtendsView(reward::ExtendsSceneType::LuckyDrawPhoneRule)
      ->GetComponent<reward::QnExtendsView>()
      ->CloseView();
  view->CloseView();
  Step(2);
  EXPECT_EQ(Screen(), nullptr);
  view = Open();
  EXPECT_FALSE(view->isGuideing) << "the guide runs once";
  EXPECT_FALSE(Active(view->guidemask));
}

TEST_F(LuckyDrawGuideTest, WithFewerThanSixPrizesTheGuideDrawsOrdinarilyOrEnds) {
  nlohmann::json four =
      nlohmann::json::array({Prize(0, 1, 0), Prize(2, 1, 5), Prize(0, 1, 0), Prize(3, 0, 0)});
  Prizes(four);
  View* view = Open();
  ASSERT_TRUE(view->isGuideing);
  Click(view->guideButton);
  Click(view->drawBtn);
  EXPECT_EQ(view->drawIndex, 1) << "the ordinary draw";
  EXPECT_EQ(M::keyCount(), 0);
  Land(view);
  EXPECT_EQ(view->guideIndex, 2);
  EXPECT_EQ(M::lazadakey(), 1);
  view->CloseView();
  Step(2);
  ASSERT_NE(Screen(), nullptr) << "still in the guide";

  // A guided click that starts no run ends the guide.
  platform::Settings::Current().SetInt(std::string(View::kGuideKey), 0);
  Click(view->TipsOk);
  Click(view->guideButton);
  Click(view->guideButton);
  Click(view->peraturanBtn);
  view->CloseView();
  Step(2);
  Manager()
      .GetExtendsView(reward::ExtendsSceneType::LuckyDrawPhoneRule)
      ->GetComponent<reward::QnExtendsView>()
      ->CloseView();
  Step(2);
  ASSERT_EQ(Screen(), nullptr);
  Prizes(nlohmann::json::array({Prize(0, 1, 0), Prize(3, 0, 0)}));
  M::SetKeyCount(1);
  view = Open();
  ASSERT_TRUE(view->isGuideing);
  Click(view->guideButton);
  Click(view->drawBtn);
  EXPECT_FALSE(view->isGuideing);
  EXPECT_EQ(M::keyCount(), 1);
  EXPECT_FALSE(view->lockView);
}

}  // namespace
