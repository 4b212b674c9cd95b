#include "reward/extensions/tasks/qn_daily_bonus_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/platform_util.h"
#include "reward/core/qn_guide_view_daily_bonus.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/qn_daily_bonus_model.h"
#include "reward/extensions/tasks/tasks_fixture.h"
#include "standin/novice_endpoints.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnDailBonusRankModel;
using reward::QnDailyBonusConfigModel;
using reward::QnDailyBonusModel;
using reward::QnDailyBonusView;

TEST(DailyBonusText, NamesAreMaskedByCodePoints) {
  // The mask keeps the first two and last two code points around three stars, and the halves may
  // overlap: "abc" gives "ab" and "bc", so the b shows twice. Counting bytes instead would cut é,
  // a Chinese character or an emoji in the middle of its UTF-8 sequence.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "***"},           {"J", "J***J"},
      {"Jo", "Jo***Jo"},     {"abc", "ab***bc"},
      {"abcd", "ab***cd"},   {"abcde", "ab***de"},
      {"é", "é***é"},        {"Lúcia", "Lú***ia"},
      {"Nguyễn", "Ng***ễn"}, {"王小明", "王小***小明"},
      {"😀a😀", "😀a***a😀"},
  };
  for (const auto& [name, shown] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(QnDailyBonusView::MaskName(name), shown);
  }
}

TEST(DailyBonusText, TheStandingIsTruncatedToOneDecimal) {
  // 0.99999 is 99.999 percent and must read 99.9, since rounding would show 100.0 to a player who
  // is not quite there. The decimal stays on whole values, so 0 reads "0.0".
  const std::vector<std::pair<double, std::string>> cases = {
      {0.8765, "87.6"}, {0.99999, "99.9"}, {0, "0.0"}, {1, "100.0"}, {0.5, "50.0"}};
  for (const auto& [rank, shown] : cases) {
    SCOPED_TRACE(rank);
    EXPECT_EQ(QnDailyBonusView::StandingText(rank), shown);
  }
}

TEST(DailyBonusText, TodaysBonusIsClaimableOnlyUntakenAboveZeroAndAtTheMinimum) {
  struct Case {
    int taken;
    double amount;
    double minimum;
    bool claimable;
  };
  // The minimum is inclusive: 5 against 5 passes and 4 does not. A taken value of 1 or 2 blocks an
  // amount that would pass, and the last row fails because a zero bonus is refused even when it
  // meets a zero minimum.
  for (const Case& c : std::vector<Case>{{0, 10, 5, true},
                                         {0, 5, 5, true},
                                         {0, 4, 5, false},
                                         {1, 10, 5, false},
                                         {2, 10, 5, false},
                                         {0, 0, 0, false}}) {
    QnDailyBonusConfigModel info;
    info.isTakeBonus = c.taken;
    info.dailyBonusAmount = c.amount;
    info.minWithdrawAmount = c.minimum;
    EXPECT_EQ(QnDailyBonusView::IsClaimable(info), c.claimable)
        << c.taken << " " << c.amount << " " << c.minimum;
  }
}

class DailyBonusViewTest : public taskstest::TasksTest {
 protected:
  DailyBonusViewTest() {
    Copy("reward/extends/QnDailyBonusView.json");
    ExtendsRow(ExtendsSceneType::DailyBonus, "reward/extends/QnDailyBonusView");
    Login({&reward::GameScenesMap::daily_bonus, &reward::GameScenesMap::new_user_envelope});
    platform::Settings::Current().SetInt(std::string(reward::QnGuideView_DailyBonus::kDoneKey), 1);
  }
  // The bonus of 12 is over the minimum of 10, so it is claimable until a test lowers it or marks
  // it taken. The ranking lists place 2 ahead of place 1 to show that the view sorts it.
  static QnDailyBonusConfigModel Info() {
    QnDailyBonusConfigModel info;
    info.dailyBonusAmount = 12;
    info.minWithdrawAmount = 10;
    info.dailyBonusTotalAmount = 300;
    info.newUserEnvelopeAmount = 50;
    info.myRank = 0.8765;
    info.rankList = std::vector<QnDailBonusRankModel>{{900, "Nguyễn Hoa", 2}, {1000, "J", 1}};
    return info;
  }
  // Destroys the earlier screen and steps once before showing, so each call builds a view from the
  // given config; pointers from an earlier call must not be used afterwards. The result is null
  // when the screen did not come up.
  QnDailyBonusView* Open(const QnDailyBonusConfigModel& info) {
    Manager().DestroyView(ExtendsSceneType::DailyBonus);
    Step();
    QnDailyBonusModel::Instance().Show(info, nullptr);
    Step(2);
    return Shown<QnDailyBonusView>(ExtendsSceneType::DailyBonus);
  }
  // Adds a word for each active panel, so two panels shown together give a string such as "claim
  // bonus " and fail the comparison. The trailing space is part of the expected values.
  static std::string Panel(const QnDailyBonusView& v) {
    std::string shown;
    if (v.noviceObj->activeSelf()) shown += "envelope ";
    if (v.bonusRewardObj->activeSelf()) shown += "claim ";
    if (v.bonusObj->activeSelf()) shown += "bonus ";
    return shown;
  }
};

TEST_F(DailyBonusViewTest, TheEnvelopeComesFirstThenTheClaimThenTheBonusPanel) {
  struct Case {
    const char* name;
    bool envelopeSwitch;
    int envelopeTaken;
    int bonusTaken;
    double amount;
    const char* panel;
  };
  const std::vector<Case> cases = {
      {"envelope open", true, 0, 0, 12, "envelope "},
      {"envelope switch off", false, 0, 0, 12, "claim "},
      {"claimable", true, 1, 0, 12, "claim "},
      {"below the minimum", true, 1, 0, 5, "bonus "},
      {"taken", true, 1, 1, 12, "bonus "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The login is renewed before the view opens because it carries the envelope switch: without
    // that switch an untaken envelope is skipped and the claim panel shows.
    if (c.envelopeSwitch) {
      Login({&reward::GameScenesMap::daily_bonus, &reward::GameScenesMap::new_user_envelope});
    } else {
      Login({&reward::GameScenesMap::daily_bonus});
    }
    QnDailyBonusConfigModel info = Info();
    info.isTakeEnvelope = c.envelopeTaken;
    info.isTakeBonus = c.bonusTaken;
    info.dailyBonusAmount = c.amount;
    QnDailyBonusView* view = Open(info);
    ASSERT_TRUE(view);
    EXPECT_EQ(Panel(*view), c.panel);
    EXPECT_FALSE(Active(view->withdrawBtn));
  }
}

TEST_F(DailyBonusViewTest, TheBonusPanelShowsTotalStandingAndTheRankingInOrder) {
  QnDailyBonusConfigModel info = Info();
  info.isTakeEnvelope = 1;
  // A value of 2 keeps the claim panel away, as 1 does, but the text still shows P12; with 1,
  // further down, the amount gives way to P--.
  info.isTakeBonus = 2;
  QnDailyBonusView* view = Open(info);
  ASSERT_TRUE(view);
  EXPECT_EQ(TextOf(view->totalBonus), "P300");
  EXPECT_NE(TextOf(view->rankText).find("87.6"), std::string::npos);
  EXPECT_NE(TextOf(view->todayBonusText).find("P12"), std::string::npos) << "2 still shows the amount";
  // Three slots for two entries: J is second in the list but first in place, so it takes the top
  // slot, and the spare slot must be empty.
  ASSERT_EQ(view->otherRankText.size(), 3u);
  EXPECT_EQ(TextOf(view->otherRankText[0]), "J***J  P1K");
  EXPECT_EQ(TextOf(view->otherRankText[1]), "Ng***oa  P900");
  EXPECT_EQ(TextOf(view->otherRankText[2]), "");
  info.isTakeBonus = 1;
  view = Open(info);
  ASSERT_TRUE(view);
  EXPECT_NE(TextOf(view->todayBonusText).find("P--"), std::string::npos);
}

TEST_F(DailyBonusViewTest, AnEnvelopeClaimedOnTheScreenLeadsToTheBonusPanelWithItsWithdrawButton) {
  std::vector<int> synced;
  platform::ScopedConnection sync = QnDailyBonusModel::infoSyncListener.Connect(
      [&synced](const QnDailyBonusConfigModel& info) { synced.push_back(info.isTakeEnvelope); });
  QnDailyBonusView* view = Open(Info());
  ASSERT_TRUE(view);
  EXPECT_EQ(TextOf(view->amountText), "P50");
  trace.clear();
  view->OnEnvelopeTaken();
  Step();
  // The bonus of 12 is still untaken and over the minimum, so a newly opened screen would show the
  // claim panel. An envelope claimed on the open screen leads to the bonus panel instead, and this
  // is where the withdraw button appears.
  EXPECT_EQ(Panel(*view), "bonus ");
  EXPECT_TRUE(Active(view->withdrawBtn));
  EXPECT_TRUE(view->todayBonusText->gameObject().activeSelf());
  EXPECT_EQ(synced, std::vector<int>{1});
  int success = 0;
  for (const std::string& line : trace) success += line.rfind("report novice_task_withdraw_success", 0) == 0;
  EXPECT_GE(success, 1);
}

TEST_F(DailyBonusViewTest, ACashOutAddsTodaysBonusToTheTotalAtOnce) {
  QnDailyBonusConfigModel info = Info();
  info.isTakeEnvelope = 1;
  QnDailyBonusView* view = Open(info);
  ASSERT_TRUE(view);
  view->OnBonusWithdrawn();
  Step();
  EXPECT_EQ(view->configModel.isTakeBonus, 1);
  EXPECT_EQ(TextOf(view->totalBonus), "P312");
  EXPECT_EQ(Panel(*view), "bonus ");
}

TEST_F(DailyBonusViewTest, ACoinEnvelopeShowsItsAmountInCoinsAtTheCachedRate) {
  QnDailyBonusConfigModel info = Info();
  info.envelopeRewardType = 2;
  info.newUserEnvelopeAmount = 0.5;
  // At a rate of 10000 the amount of 0.5 becomes 5000 coins and reads 5K. A rate of 0 cannot
  // convert, so the plain amount shows, without a currency symbol.
  for (int rate : {10000, 0}) {
    SCOPED_TRACE(rate);
    reward::QnAdRebateCoinInfo coin;
    coin.rate = rate;
    reward::UserScoreInfo::coinInfo = coin;
    QnDailyBonusView* view = Open(info);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextOf(view->amountText), rate > 0 ? "5K" : "0.5");
  }
  // The cached coin info is static and would otherwise carry the last rate into later tests.
  reward::UserScoreInfo::coinInfo.reset();
}

TEST_F(DailyBonusViewTest, ANotClaimableBonusReportsNoAndCashesNothingOut) {
  QnDailyBonusConfigModel info = Info();
  info.isTakeEnvelope = 1;
  info.dailyBonusAmount = 5;
  QnDailyBonusView* view = Open(info);
  ASSERT_TRUE(view);
  trace.clear();
  view->OnWithdrawClick();
  Step();
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front().rfind("report Dailybonus_withdraw_click", 0), 0u);
  EXPECT_NE(trace.front().find("\"no\""), std::string::npos);
}

// Answers every rewarded video with the scripted events, at once or when told.
class ScriptedAds : public viewtest::FakeDevice {
 public:
  using FakeDevice::FakeDevice;
  // Records the request, then either keeps the callback for AnswerWaiting or runs the whole script
  // before returning, so the view may get its answers while still inside its own call.
  void PlayAd(const std::string& placement, const std::string& type, const std::string&,
              bridge::TextAction callback) override {
    plays.push_back(placement + " " + type);
    if (held) {
      waiting.push_back(std::move(callback));
      return;
    }
    for (const std::string& e : events) callback(e);
  }
  void AnswerWaiting() {
    // The script is read when answering, not when the ad was asked for, so events set in between
    // apply to callbacks already waiting.
    for (auto& callback : waiting)
      for (const std::string& e : events) callback(e);
    waiting.clear();
  }
  std::vector<std::string> events;
  std::vector<std::string> plays;
  bool held = false;
  std::vector<bridge::TextAction> waiting;
};

TEST_F(DailyBonusViewTest, TheAdAfterAClaimChangesNothingWhateverItAnswers) {
  struct Case {
    const char* name;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"watched", {"loadShow", "rewardFinish", "close"}},
      {"closed early", {"loadShow", "close"}},
      {"load failed", {"loadFail"}},
  };
  auto ads = std::make_shared<ScriptedAds>(trace);
  bridge::PlatformUtil::SetInstance(ads);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads->events = c.events;
    ads->plays.clear();
    QnDailyBonusConfigModel info = Info();
    info.bonusVideo = 1;
    info.envelopeVideo = 1;
    QnDailyBonusView* view = Open(info);
    ASSERT_TRUE(view);
    // The envelope is claimed before the bonus, which fixes the order of the two plays checked
    // below. Both claims count whatever the script answers: a failed load still leaves a total of
    // 300 + 12 and an unlocked view.
    view->OnEnvelopeTaken();
    Step();
    view->OnBonusWithdrawn();
    Step(2);
    // The type travels as its value: 0 is the rewarded video.
    EXPECT_EQ(ads->plays, (std::vector<std::string>{"NoviceTask 0", "DailyBonus 0"}));
    ASSERT_EQ(Shown<QnDailyBonusView>(ExtendsSceneType::DailyBonus), view);
    EXPECT_EQ(Panel(*view), "bonus ");
    EXPECT_EQ(view->configModel.isTakeEnvelope, 1);
    EXPECT_EQ(view->configModel.isTakeBonus, 1);
    EXPECT_EQ(TextOf(view->totalBonus), "P312") << "the bonus counts once";
    EXPECT_FALSE(view->isLockView);
    view->CloseView();
    Step();
    EXPECT_FALSE(Shown<QnDailyBonusView>(ExtendsSceneType::DailyBonus));
  }

  // An answer that comes after the screen has gone reaches nothing.
  ads->held = true;
  ads->events = cases[0].events;
  QnDailyBonusConfigModel info = Info();
  info.isTakeEnvelope = 1;
  info.bonusVideo = 1;
  QnDailyBonusView* view = Open(info);
  ASSERT_TRUE(view);
  view->OnBonusWithdrawn();
  Step();
  ASSERT_EQ(ads->waiting.size(), 1u);
  view->CloseView();
  Step();
  ads->AnswerWaiting();
  Step(2);
  EXPECT_FALSE(Shown<QnDailyBonusView>(ExtendsSceneType::DailyBonus));
}

TEST_F(DailyBonusViewTest, ACoinEnvelopeIsCreditedOnceAndOnlyACreditPlaysItsAd) {
  standin::InstallNoviceEndpoints(*backend);
  SetState("rebate", {{"users", {{"dev-1", {{"coins", 100}}}}}});
  auto ads = std::make_shared<ScriptedAds>(trace);
  ads->events = {"loadShow", "rewardFinish", "close"};
  bridge::PlatformUtil::SetInstance(ads);
  std::vector<double> balances;
  platform::ScopedConnection seen =
      reward::UserScoreInfo::balanceChanged.Connect([&balances](double b, double) { balances.push_back(b); });
  QnDailyBonusConfigModel info = Info();
  info.envelopeRewardType = 2;
  info.envelopeVideo = 1;
  // info is never updated, so the second round opens on the envelope again although the server has
  // already paid it. That claim still sends a request, hence the running count of 2, but brings no
  // balance change and no ad. The single change in the first round takes the seeded 100 coins to
  // 8100.
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "first claim" : "second claim");
    ads->plays.clear();
    balances.clear();
    QnDailyBonusView* view = Open(info);
    ASSERT_TRUE(view);
    view->OnNoviceWithdrawClick();
    Settle();
    Step(2);
    EXPECT_EQ(Requests("/main/newUser/coin"), first ? 1u : 2u);
    EXPECT_EQ(Panel(*view), first ? "bonus " : "envelope ");
    EXPECT_EQ(view->configModel.isTakeEnvelope, first ? 1 : 0);
    EXPECT_EQ(ads->plays, first ? std::vector<std::string>{"NoviceTask 0"} : std::vector<std::string>{});
    EXPECT_EQ(balances, first ? std::vector<double>{8100} : std::vector<double>{});
    EXPECT_FALSE(LoadingShown());
  }
}

}  // namespace
