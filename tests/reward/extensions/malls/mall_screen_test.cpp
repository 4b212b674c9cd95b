/*
 * Drives both malls and the delivery form from seeded items to what the player sees and what the
 * backend receives. A typical test seeds with Mall, opens a screen, clicks, lets requests and
 * frames run, and then compares texts, page values and request bodies. Both screens are read
 * through the shared MallScreen type, while the requests they send tell them apart by type and
 * path. A screen pointer holds until CloseView, so a test that goes on afterwards opens a new one.
 * Models, settings and score data are reached through statics, so tests set the values they depend
 * on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_novice_task_reward_view.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/malls/mall_screen_fixture.h"
#include "reward/extensions/malls/points_mall_task_info_item.h"
#include "reward/extensions/malls/qn_confirm_information_view.h"
#include "reward/extensions/malls/qn_currency_mall_record_model.h"
#include "reward/extensions/malls/qn_currency_mall_record_view.h"

namespace {

using malltest::Item;
using malltest::Task;
using reward::ExtendsSceneType;
using reward::MallScreen;
using reward::PointsMallEnum;
using reward::QnPointsMallModel;

constexpr const char* kApplyPath = "/main/withdraw/apply";
constexpr const char* kBindPath = "/payment/account/bind";

// Adds nothing to the shared fixture; it gives these tests a suite of their own beside the form
// and currency suites, which extend the same base.
class MallScreenTest : public malltest::MallScreenTest {};

TEST_F(MallScreenTest, ItemsFillRowsOfThreeWithoutGapsAndRowsAreReused) {
  struct Case {
    const char* name;
    nlohmann::json items;
    std::vector<int> shown;
    int rows;
    bool gift, goods;
  };
  // In the first case item 1 has used 2 of 2, so 2, 3 and 4 close up into one row. Five items need
  // two rows, three and two. In the last case no money item is left, yet the money tab must stay
  // visible and selected, while the type 3 item brings up the goods button.
  const std::vector<Case> cases{
      {"exhausted first",
       {Item(1, 1, 1, 2, 2), Item(2, 1, 1), Item(3, 1, 1), Item(4, 1, 1)},
       {2, 3, 4},
       1,
       false,
       false},
      {"five available",
       {Item(1, 1, 1), Item(2, 1, 1), Item(3, 1, 1), Item(4, 1, 1), Item(5, 1, 1), Item(6, 2, 1)},
       {1, 2, 3, 4, 5},
       2,
       true,
       false},
      {"all exhausted", {Item(1, 1, 1, 1, 1), Item(7, 3, 1)}, {}, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mall(c.items);
    MallScreen* screen = OpenPoints();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Shown(*screen), c.shown);
    EXPECT_EQ(ActiveRows(screen->moneyGroupList), c.rows);
    EXPECT_EQ(screen->GiftBtn->gameObject().activeSelf(), c.gift);
    EXPECT_EQ(screen->GoodsBtn->gameObject().activeSelf(), c.goods);
    EXPECT_TRUE(screen->MoneyBtn->gameObject().activeSelf());
    EXPECT_TRUE(Active(screen->MoneyBtnSelect));
    if (c.gift) {
      // Going to the gift cards and back must leave this count unchanged: the money rows are
      // hidden and shown again, not created a second time.
      const std::size_t made = screen->moneyGroupList.size();
      Click(screen->GiftBtn);
      EXPECT_EQ(ActiveRows(screen->moneyGroupList), 0);
      EXPECT_EQ(ActiveRows(screen->cardGroupList), 1);
      EXPECT_TRUE(Active(screen->GiftBtnSelect));
      EXPECT_FALSE(Active(screen->MoneyBtnSelect));
      Click(screen->MoneyBtn);
      EXPECT_EQ(screen->moneyGroupList.size(), made);
      EXPECT_EQ(Shown(*screen), c.shown);
    }
    screen->CloseView();
    Step();
  }
}

TEST_F(MallScreenTest, TheDetailPanelFollowsTheSelectedSlotAndToggles) {
  Mall({Item(1, 1, 1), Item(2, 1, 1), Item(3, 1, 1), Item(4, 1, 1, 5, 0, {Task("game_level", 1, 0)}),
        Item(5, 1, 1, 5, 0, {Task("game_level", 1, 0)})});
  MallScreen* screen = OpenPoints();
  ASSERT_TRUE(screen);
  // Slot 4 is in row 4 / 3 = 1 and column 4 % 3 = 1. The panel therefore sits after rows 0 and 1,
  // at sibling index 2, and the middle arrow is the one shown.
  ClickSlot(*screen, 4);
  ASSERT_TRUE(Active(screen->taskInfo));
  EXPECT_EQ(screen->taskInfo->transform().GetSiblingIndex(), 2);
  EXPECT_EQ(
      std::vector<bool>({Active(screen->arrows[0]), Active(screen->arrows[1]), Active(screen->arrows[2])}),
      std::vector<bool>({false, true, false}));
  EXPECT_TRUE(Active(screen->GroupItemList[4]->select));
  EXPECT_FALSE(Active(screen->GroupItemList[0]->select));
  // A second click on the same slot folds the panel and disables the exchange button; a third
  // brings both back.
  ClickSlot(*screen, 4);
  EXPECT_FALSE(Active(screen->taskInfo));
  EXPECT_FALSE(screen->convertBtn->interactable());
  ClickSlot(*screen, 4);
  EXPECT_TRUE(Active(screen->taskInfo));
  EXPECT_TRUE(screen->convertBtn->interactable());
}

TEST_F(MallScreenTest, TheConditionListStopsAtTheFirstOpenOneOrAShortBalance) {
  // Conditions named game_level use this level instead of the progress in their own data, capped
  // at the goal: 6 against a goal of 5 reads "5/5", and against 9 it reads "6/9".
  reward::UserScoreInfo::SetGameLevel(6);
  struct Case {
    const char* name;
    nlohmann::json item;
    std::vector<std::string> rows;
  };
  // The balance is 5, so an item costing 9 lists just its first condition, even though that one is
  // met. With enough balance the list runs through the met conditions and ends with the first open
  // one, so "other" is left out after "invite 1/3". The last case also costs 9, but its unCheck of
  // 1 lets the list go on.
  const std::vector<Case> cases{
      {"short balance lists the first only",
       Item(1, 1, 9, 5, 0, {Task("sign_in", 1, 1), Task("invite", 1, 1)}),
       {"sign_in 1/1"}},
      {"ends after the first incomplete",
       Item(1, 1, 1, 5, 0, {Task("sign_in", 2, 2), Task("invite", 3, 1), Task("other", 1, 0)}),
       {"sign_in 2/2", "invite 1/3"}},
      {"game level takes the player's level",
       Item(1, 1, 1, 5, 0, {Task("game_level", 5, 0), Task("game_level", 9, 0), Task("other", 1, 1)}),
       {"game_level 5/5", "game_level 6/9"}},
      {"unchecked items ignore the balance",
       Item(1, 1, 9, 5, 0, {Task("sign_in", 1, 1), Task("other", 1, 0)}, 0, 1),
       {"sign_in 1/1", "other 0/1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mall({c.item});
    MallScreen* screen = OpenPoints();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Conditions(*screen), c.rows);
    ASSERT_TRUE(Active(screen->taskInfo));
    // The panel is as tall as its list once the list is rebuilt.
    EXPECT_FLOAT_EQ(screen->taskInfo->rectTransform()->sizeDelta.y, screen->taskGroupContent->rect().height);
    // Without this, the comparison above would also pass with both heights at zero.
    EXPECT_GT(screen->taskGroupContent->rect().height, 0);
    screen->CloseView();
    Step();
  }
}

TEST_F(MallScreenTest, TheAdsCountComesFromTheFirstAdsConditionAndNoConditionHidesThePanel) {
  // The first ads condition found, 3 of 5, supplies the count for all of them, so the second item
  // reads 3/4 although its own data says 9. The third item has no conditions: selecting it hides
  // the panel but still moves the selection to index 2.
  Mall({Item(1, 1, 1, 5, 0, {Task("daily_ad", 5, 3)}), Item(2, 1, 1, 5, 0, {Task("daily_ad", 4, 9)}),
        Item(3, 1, 1)});
  MallScreen* screen = OpenPoints();
  ASSERT_TRUE(screen);
  EXPECT_EQ(Conditions(*screen), std::vector<std::string>({"daily_ad 3/5"}));
  ClickSlot(*screen, 1);
  EXPECT_EQ(Conditions(*screen), std::vector<std::string>({"daily_ad 3/4"}));
  EXPECT_EQ(screen->adNumDaily, 3);
  ClickSlot(*screen, 2);
  EXPECT_FALSE(Active(screen->taskInfo));
  EXPECT_EQ(screen->infoIndex, 2);
}

TEST_F(MallScreenTest, RefusalsComeInOrderAndEachHidesAfterFiveSeconds) {
  struct Case {
    const char* name;
    nlohmann::json item;
    std::string message;
  };
  // The cases fix the order of the checks. Balance comes first, as the first item also has an open
  // ads condition but gets the balance message. Among the conditions the first open one decides:
  // sign_in ahead of daily_ad gives the general text, while daily_ad first gives the number of
  // videos missing, 5 - 2 = 3. An empty message marks the limit case, whose text is filled in at
  // the check.
  const std::vector<Case> cases{
      {"balance", Item(1, 1, 9, 5, 0, {Task("daily_ad", 5, 2)}), "Not enough balance for this item yet"},
      {"limit", Item(1, 1, 1, 1, 1, {}), ""},
      {"daily ads", Item(1, 1, 1, 5, 0, {Task("sign_in", 9, 0), Task("daily_ad", 5, 2)}),
       "Finish the tasks below first"},
      {"ads counted", Item(1, 1, 1, 5, 0, {Task("daily_ad", 5, 2), Task("sign_in", 9, 0)}),
       "Watch 3 more videos to unlock it"},
      {"unchecked passes the balance", Item(1, 1, 9, 5, 0, {Task("other", 2, 1)}, 0, 1),
       "Finish the tasks below first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second item is there for the limit case, whose own item starts at 1 of 1 and is not
    // listed. It leaves something on the page whose count can then be raised.
    Mall({c.item, Item(2, 1, 1, 1, 0)});
    MallScreen* screen = OpenPoints();
    ASSERT_TRUE(screen);
    if (c.message.empty()) {
      // An exhausted item is never listed: the limit refusal needs the count reached while shown.
      screen->moneyDatas[0].withdrawTimes = screen->moneyDatas[0].maxWithdrawTimes;
      screen->infoIndex = 0;
    }
    Click(screen->convertBtn);
    ASSERT_TRUE(Active(screen->toast));
    EXPECT_EQ(TextOf(screen->toastText), c.message.empty() ? "This item is sold out for you" : c.message);
    // A refusal is decided on the screen, so no withdrawal request may go out.
    EXPECT_EQ(Requests(kApplyPath), 0u);
    // The two waits bracket the five seconds: still shown at 4.9 s, gone at 5.1 s.
    StepSeconds(4.9f);
    EXPECT_TRUE(Active(screen->toast));
    StepSeconds(0.2f);
    EXPECT_FALSE(Active(screen->toast));
    screen->CloseView();
    Step();
  }
}

TEST_F(MallScreenTest, AMoneyExchangeBooksThePageButLeavesTheRewardBalance) {
  // The first item's ads condition is already met, 7 against 5, so the exchange goes through. The
  // second starts at 0 in its own data, which makes a shared count visible later.
  Mall({Item(11, 1, 1, 5, 0, {Task("daily_ad", 5, 7)}), Item(12, 1, 1, 5, 0, {Task("daily_ad", 3, 0)})});
  std::vector<double> heard;
  reward::UserScoreInfo::balanceChanged.Add([&heard](double coin, double) { heard.push_back(coin); });
  MallScreen* screen = OpenPoints();
  ASSERT_TRUE(screen);
  // The -1 stands for having no cached score yet; the comparison further down is skipped in that
  // case.
  const double cached = reward::UserScoreInfo::coinInfo ? reward::UserScoreInfo::coinInfo->coin : -1;
  // What was heard while the screen opened is dropped, so that the list covers the exchange alone.
  heard.clear();
  Click(screen->convertBtn);
  Settle();
  // Frames run between the two settles, so timed steps, and requests they may start, are finished
  // before anything is counted.
  StepSeconds(1.2f);
  Settle();
  const auto sent = backend->RequestsTo(kApplyPath);
  ASSERT_EQ(sent.size(), 1u);
  const nlohmann::json body = *sent[0].Json();
  EXPECT_EQ(body["type"], "ad_rebate");
  EXPECT_EQ(body["id"], 11);
  // A dollar account cashes out onto the virtual card, which names its own method.
  EXPECT_EQ(body["withdrawType"], "virtual_card");
  const reward::QnWithdrawPage* page = screen->Page();
  ASSERT_TRUE(page);
  // An item of 1 costs 10000 coins at the page's rate: 50000 falls to 40000, and 5 to 4.
  EXPECT_DOUBLE_EQ(page->coin, 40000);
  EXPECT_DOUBLE_EQ(page->amount, 4);
  EXPECT_EQ(screen->moneyDatas[0].withdrawTimes, 1);
  EXPECT_EQ(TextOf(screen->cash), "$4");
  // The points go down on the page only: the reward balance and its listeners keep theirs.
  EXPECT_TRUE(heard.empty());
  if (reward::UserScoreInfo::coinInfo) {
    EXPECT_DOUBLE_EQ(reward::UserScoreInfo::coinInfo->coin, cached);
  }
  const std::string report = ReportLine("Points_Mall_claim_success");
  // The report carries its numbers as quoted strings. Its method is the page's "PayPal", not the
  // "virtual_card" sent in the request.
  EXPECT_NE(report.find(R"("type":"1")"), std::string::npos) << report;
  EXPECT_NE(report.find(R"("amount":"1")"), std::string::npos) << report;
  EXPECT_NE(report.find(R"("id":"11")"), std::string::npos) << report;
  EXPECT_NE(report.find(R"("withdrawType":"PayPal")"), std::string::npos) << report;
  // The ads condition pays its five: 7 drops to 2, and so does the next item's row.
  EXPECT_EQ(screen->moneyDatas[0].tasks[0].currentLevel, 2);
  EXPECT_EQ(screen->adNumDaily, 2);
  ClickSlot(*screen, 1);
  EXPECT_EQ(Conditions(*screen), std::vector<std::string>({"daily_ad 2/3"}));

  // The next opening shows the booked exchange.
  screen->CloseView();
  Step();
  screen = OpenPoints();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->moneyDatas[0].withdrawTimes, 1);
  EXPECT_DOUBLE_EQ(screen->Page()->coin, 40000);
}

TEST_F(MallScreenTest, SignInPlaysThePointsMallVideoAndCountsTheDayOnlyAfterAReward) {
  Mall({Item(1, 1, 1, 5, 0, {Task("sign_in", 5, 3)}), Item(2, 1, 1, 5, 0, {Task("sign_in", 2, 0)})});
  MallScreen* screen = OpenPoints();
  ASSERT_TRUE(screen);
  // Without the reward event the video still counts as played, but no sign-in request may follow.
  ads->events = {"loadShow", "close"};
  screen->taskInfoItemList[0]->taskBtn->onClick.Invoke();
  Settle();
  EXPECT_EQ(ads->plays, std::vector<std::string>({"PointsMall 0 size_smart"}));
  EXPECT_EQ(Requests(malltest::kSignPath), 0u);

  ads->events = {"loadShow", "rewardFinish", "close"};
  screen->taskInfoItemList[0]->taskBtn->onClick.Invoke();
  Settle();
  EXPECT_EQ(Requests(malltest::kSignPath), 1u);
  // One item began at 3 and the other at 0, yet both end at 4: the signed day count is written to
  // each sign_in condition instead of adding one to each. It is not capped in the data either, as
  // the second item's goal is 2.
  for (const auto& item : screen->Page()->withdrawItems) EXPECT_EQ(item.tasks[0].currentLevel, 4);
  EXPECT_TRUE(screen->Page()->sign);
  EXPECT_TRUE(Active(screen->taskInfo));

  // Signed already today: the day count is told again, the panel and the flag stay.
  screen->Page()->sign = false;
  const bool shown = screen->isShowInfo;
  screen->taskInfoItemList[0]->taskBtn->onClick.Invoke();
  Settle();
  EXPECT_FALSE(screen->Page()->sign);
  EXPECT_EQ(screen->isShowInfo, shown);
}

TEST_F(MallScreenTest, TheNewUserBlockFollowsTheEnvelopeAndItsRecord) {
  struct Case {
    const char* name;
    std::optional<int> envelopeType;
    std::optional<int> recordStatus;
    bool shown;
    bool tips;
    std::string button;
  };
  // A cash envelope, type 1, shows the block with a cash-out button, while a coin envelope, type
  // 2, does not. Without an envelope the record's status decides: paid hides the block, and
  // pending or unknown ones show it with the tips. An empty button text means that the label is
  // not checked, not that it must be empty.
  const std::vector<Case> cases{
      {"cash envelope", 1, std::nullopt, true, false, "Cash out"},
      {"coin envelope, no record", 2, std::nullopt, false, false, ""},
      {"pending", std::nullopt, 0, true, true, "Reviewing"},
      {"gift-card status", std::nullopt, 5, true, true, ""},
      {"paid", std::nullopt, 2, false, false, ""},
      {"unknown status", std::nullopt, 7, true, true, "Reviewing"},
  };
  Mall({Item(1, 1, 1)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QnPointsMallModel& model = QnPointsMallModel::Instance();
    // The model is a single shared object, so both values are cleared or the previous round's
    // envelope or record would decide this one.
    model.newUserAmount.reset();
    model.newUserRecord.reset();
    if (c.envelopeType) {
      model.newUserAmount.emplace();
      model.newUserAmount->rewardType = *c.envelopeType;
      model.newUserAmount->cash = 0.5;
    }
    if (c.recordStatus) {
      model.newUserRecord.emplace();
      model.newUserRecord->transferStatus = *c.recordStatus;
      model.newUserRecord->amount = "0.3";
    }
    MallScreen* screen = OpenPoints();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Active(screen->noviceObj), c.shown);
    EXPECT_EQ(Active(screen->tipsObj), c.tips);
    // The top edge of the list moves down by 346 units, from -100 to -446, to make room for the
    // block.
    EXPECT_EQ(screen->pointMallRect->offsetMax().y, c.shown ? -446.f : -100.f);
    if (!c.button.empty()) {
      EXPECT_EQ(TextOf(screen->noviceWithdrawBtnText), c.button);
    }
    if (c.shown) {
      // The amount comes from the envelope's cash when there is one, otherwise from the record's
      // text.
      EXPECT_EQ(TextOf(screen->amountText), c.envelopeType ? "$0.5" : "$0.3");
    }
    screen->CloseView();
    Step();
  }
}

TEST_F(MallScreenTest, TheNewUserCashOutKeepsAnExactRecordAndShowsItPending) {
  Mall({Item(1, 1, 1)});
  QnPointsMallModel& model = QnPointsMallModel::Instance();
  model.newUserAmount.emplace();
  model.newUserAmount->rewardType = 1;
  // Ten digits show any loss in turning the number into text: default stream output would give
  // 1.23457e+06, and std::to_string would add trailing zeros.
  model.newUserAmount->cash = 1234567.891;
  model.newUserAmount->video = 1;
  MallScreen* screen = OpenPoints();
  ASSERT_TRUE(screen);
  // The first time the button is forced under its guide and the rest masked.
  EXPECT_TRUE(Active(screen->maskObj));
  Click(screen->noviceWithdrawBtn);
  Settle();
  StepSeconds(1.2f);
  Settle();
  const auto sent = backend->RequestsTo(kApplyPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ((*sent[0].Json())["type"], "new_user_envelope");
  // A successful request moves the state from the envelope to a record with status 0. The block
  // then stays visible as pending, and the button can no longer offer the same cash-out.
  ASSERT_TRUE(model.newUserRecord);
  EXPECT_EQ(model.newUserRecord->transferStatus, 0);
  EXPECT_EQ(model.newUserRecord->amount, "1234567.891");
  EXPECT_FALSE(model.newUserAmount);
  EXPECT_TRUE(Reported("point_novice_withdraw_success"));
  // The success goes out on two channels, the report trace and the attribution events, once each
  // on the latter.
  EXPECT_EQ(ads->af, std::vector<std::string>({"point_novice_withdraw_success"}));
  EXPECT_EQ(ads->plays, std::vector<std::string>({"NoviceTask 0 size_smart"}));
  EXPECT_TRUE(Active(screen->noviceObj));
  EXPECT_TRUE(Active(screen->tipsObj));
  EXPECT_FALSE(Active(screen->maskObj));
  EXPECT_EQ(TextOf(screen->noviceWithdrawBtnText), "Reviewing");
}

TEST_F(MallScreenTest, TheCardButtonOpensTheVirtualCard) {
  Mall({Item(11, 1, 1, 5, 0, {Task("daily_ad", 5, 7)})});
  MallScreen* screen = OpenPoints();
  ASSERT_TRUE(screen);
  // Opening the mall may already have asked for the card, so only the increase caused by the click
  // is checked.
  const std::size_t before = backend->RequestsTo("/payment/card/info").size();
  Click(screen->creditCardBtn);
  Settle();
  EXPECT_EQ(backend->RequestsTo("/payment/card/info").size(), before + 1);
}

TEST_F(MallScreenTest, ARateOfZeroKeepsTheMoneyBalance) {
  Mall({Item(1, 1, 1)});
  MallScreen* screen = OpenPoints();
  ASSERT_TRUE(screen);
  // With a rate of 0 there is nothing to divide by: the new coin balance is taken over, but the
  // money stays at 5. Once the rate is back, 20000 / 10000 gives 2.
  screen->Page()->rate = 0;
  reward::UserScoreInfo::balanceChanged.Invoke(70000, 0);
  EXPECT_DOUBLE_EQ(screen->Page()->coin, 70000);
  EXPECT_DOUBLE_EQ(screen->Page()->amount, 5);
  screen->Page()->rate = 10000;
  reward::UserScoreInfo::balanceChanged.Invoke(20000, 0);
  EXPECT_DOUBLE_EQ(screen->Page()->amount, 2);
  EXPECT_EQ(TextOf(screen->cash), "$2");
}

TEST_F(MallScreenTest, ASignAnswerAfterTheScreenClosedChangesNothing) {
  Mall({Item(1, 1, 1, 5, 0, {Task("sign_in", 5, 3)})});
  MallScreen* screen = OpenPoints();
  ASSERT_TRUE(screen);
  // The video answers at once, so the click sends the request before CloseView runs. The 200 ms
  // delay then makes the answer arrive when the screen is gone. The test does not touch the old
  // screen pointer after the close.
  backend->SetFault(malltest::kSignPath, standin::FaultStep{.delay = std::chrono::milliseconds(200)});
  screen->taskInfoItemList[0]->taskBtn->onClick.Invoke();
  screen->CloseView();
  Settle();
  EXPECT_EQ(Requests(malltest::kSignPath), 1u);
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::PointsMall));
}

// ---- the delivery form ----

class MallFormTest : public malltest::MallScreenTest {
 protected:
  // Opens the mall, picks the gift-card tab for 2 or the goods tab otherwise, and starts an
  // exchange that brings up the form. One item of each type is seeded so that both tab buttons
  // exist. The mall is kept in the screen member, since the tests also check what is booked on the
  // page behind the form.
  reward::QnConfirmInformationView* OpenForm(int tab) {
    Mall({Item(1, 1, 1), Item(2, 2, 1), Item(3, 3, 1)});
    screen = OpenPoints();
    if (!screen) return nullptr;
    Click(tab == 2 ? screen->GiftBtn : screen->GoodsBtn);
    Click(screen->convertBtn);
    Step();
    platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::ConfirmInformation);
    return go ? go->GetComponent<reward::QnConfirmInformationView>() : nullptr;
  }
  // The default makes an address that was never stored look the same as an empty one.
  static std::string Stored() {
    return platform::Settings::Current().GetString(reward::QnConfirmInformationView::kEmailKey, "");
  }
  MallScreen* screen = nullptr;
};

TEST_F(MallFormTest, ABadAddressOnlyToasts) {
  reward::QnConfirmInformationView* form = OpenForm(2);
  ASSERT_TRUE(form);
  EXPECT_TRUE(Reported("Points_Mall_information_page_show"));
  // The last one has an at sign but no dot after it. All three go into the same open form, which
  // must neither send nor store anything and must stay open.
  for (const char* bad : {"", "no-at-sign", "a@b"}) {
    form->mail->SetText(bad);
    Click(form->ok);
    Settle();
  }
  EXPECT_EQ(Requests(kBindPath), 0u);
  EXPECT_EQ(Stored(), "");
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::ConfirmInformation));
}

TEST_F(MallFormTest, GoodsBindUnderTheGoodsMethodAndTheExchangeIsBookedOnSuccess) {
  struct Case {
    int tab;
    const char* method;
  };
  double left = 5;
  for (const Case c : {Case{2, "GiftCard"}, Case{3, "Goods"}}) {
    SCOPED_TRACE(c.method);
    reward::QnConfirmInformationView* form = OpenForm(c.tab);
    ASSERT_TRUE(form);
    // The address contains the method, so the check on the stored value cannot pass with the one
    // left from the round before.
    form->mail->SetText(std::string("me") + c.method + "@mail.com");
    Click(form->ok);
    Settle();
    StepSeconds(1.2f);
    Settle();
    // Requests from the first round are still in the list, so the latest one is read. Binding and
    // withdrawal have to name the same method.
    const auto bound = backend->RequestsTo(kBindPath);
    ASSERT_FALSE(bound.empty());
    EXPECT_EQ((*bound.back().Json())["withdrawType"], c.method);
    const auto applied = backend->RequestsTo(kApplyPath);
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ((*applied.back().Json())["withdrawType"], c.method);
    EXPECT_EQ((*applied.back().Json())["type"], "ad_rebate");
    EXPECT_EQ(Stored(), std::string("me") + c.method + "@mail.com");
    EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::ConfirmInformation));
    // Booked on the page, and by the stand-in for the next opening.
    left -= 1;
    EXPECT_DOUBLE_EQ(screen->Page()->amount, left);
    screen->CloseView();
    Step();
  }
}

TEST_F(MallFormTest, AFailedWithdrawalKeepsTheAddressButBooksNothing) {
  reward::QnConfirmInformationView* form = OpenForm(3);
  ASSERT_TRUE(form);
  // Only the withdrawal path is made to refuse. The address is still bound and stored, which is
  // why it survives while the form stays open and nothing is booked.
  backend->SetFault(kApplyPath, standin::FaultStep{.body = R"({"code":104,"msg":"limit"})"});
  form->mail->SetText("kept@mail.com");
  Click(form->ok);
  Settle();
  StepSeconds(1.2f);
  Settle();
  EXPECT_EQ(Stored(), "kept@mail.com");
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::ConfirmInformation));
  EXPECT_DOUBLE_EQ(screen->Page()->amount, 5);
  EXPECT_EQ(screen->goodsDatas[0].withdrawTimes, 0);
  // The next form offers the address again.
  form->CloseView();
  Step();
  Click(screen->convertBtn);
  Step();
  platform::GameObject* again = Manager().GetExtendsView(ExtendsSceneType::ConfirmInformation);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetComponent<reward::QnConfirmInformationView>()->mail->text(), "kept@mail.com");
}

// ---- the currency mall ----

class CurrencyScreenTest : public malltest::MallScreenTest {
 protected:
  // This mall takes its balance from the model's static values, not from the coins given to Mall.
  // 30000 coins at a show rate of 2 read "60K", and at the page's rate of 10000 they are worth $3.
  // The values are static, so they are set again for each test.
  CurrencyScreenTest() {
    reward::QnCurrencyMallModel::SetGameCoinRate(1);
    reward::QnCurrencyMallModel::SetGameCoinShowRate(2);
    reward::QnCurrencyMallModel::SetGameCoin(30000);
  }
};

TEST_F(CurrencyScreenTest, ItsExchangeIsACustomWithdrawalThatLeavesTheStore) {
  Mall({Item(1, 1, 1), Item(2, 1, 1, 5, 0, {Task("daily_ad", 1, 1)})});
  MallScreen* screen = OpenCurrency();
  ASSERT_TRUE(screen);
  EXPECT_FALSE(Active(screen->noviceObj));
  EXPECT_EQ(TextOf(screen->money), "60K");
  EXPECT_EQ(TextOf(screen->cash), "$3");
  Click(screen->convertBtn);
  Settle();
  StepSeconds(1.2f);
  Settle();
  const auto sent = backend->RequestsTo(kApplyPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ((*sent[0].Json())["type"], "custom_withdraw");
  // Only the money shown goes down, from $3 to $2. The coin text and the stored game coins stay as
  // they were, because the exchange does not spend from that store.
  EXPECT_EQ(TextOf(screen->money), "60K");
  EXPECT_EQ(TextOf(screen->cash), "$2");
  EXPECT_DOUBLE_EQ(reward::QnCurrencyMallModel::GameCoin(), 30000);
  // The panel's height is taken over two frames.
  ClickSlot(*screen, 1);
  Step();
  Step();
  Step();
  EXPECT_FLOAT_EQ(screen->taskInfo->rectTransform()->sizeDelta.y, screen->taskGroupContent->rect().height);
  EXPECT_TRUE(screen->taskGroupContentVL->enabled());
  // Its record page lists the custom withdrawals.
  screen->CatatanBtnClick();
  Settle();
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::CurrencyMallRecord));
  // The next opening shows the booked exchange.
  screen->CloseView();
  Step();
  screen = OpenCurrency();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->moneyDatas[0].withdrawTimes, 1);
}

TEST_F(CurrencyScreenTest, ItSignsInUnderThePointsMallPlacementOnItsOwnPath) {
  Mall({Item(1, 1, 1, 5, 0, {Task("sign_in", 5, 3)})});
  MallScreen* screen = OpenCurrency();
  ASSERT_TRUE(screen);
  screen->taskInfoItemList[0]->taskBtn->onClick.Invoke();
  Settle();
  // The video placement is the same as in the points mall, so the request path is what tells the
  // two sign-ins apart.
  EXPECT_EQ(ads->plays, std::vector<std::string>({"PointsMall 0 size_smart"}));
  EXPECT_EQ(Requests(malltest::kCurrencySignPath), 1u);
  EXPECT_EQ(Requests(malltest::kSignPath), 0u);
  EXPECT_TRUE(Reported("Current_Mall_clockin_click"));
}

TEST_F(CurrencyScreenTest, WithoutTheRebateSwitchItOpensButNotItsRulePageOrForm) {
  Switches({&reward::GameScenesMap::custom_withdraw});
  reward::FrameConst::loginInfo->accountDto.currency = "USD";
  // The type 2 item is needed to get as far as the form: it fills the gift-card tab, whose
  // exchange button would otherwise open it.
  Mall({Item(1, 1, 1), Item(2, 2, 1)});
  MallScreen* screen = OpenCurrency();
  ASSERT_TRUE(screen);
  Click(screen->question);
  Step();
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::PointsMallRule));
  Click(screen->GiftBtn);
  Click(screen->convertBtn);
  Step();
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::ConfirmInformation));
}

TEST_F(CurrencyScreenTest, TheRecordPageTellsStatusesAloneAndAsksOnce) {
  // Seven lines of this mall's kind cover known statuses and an unknown one, 9. The last line
  // belongs to the other mall and must be left out, hence seven rows. The index checks below rely
  // on the rows keeping this order.
  Records(nlohmann::json::array({Line(10, 0), Line(10, 1), Line(10, 5), Line(10, 2), Line(10, 3), Line(10, 4),
                                 Line(10, 9), Line(3, 0)}));
  reward::QnCurrencyMallRecordModel::Instance().Show(reward::QnWithdrawType::custom_withdraw);
  Settle();
  // Showing the page again while it is open must not send a second query.
  reward::QnCurrencyMallRecordModel::Instance().Show(reward::QnWithdrawType::custom_withdraw);
  Settle();
  EXPECT_EQ(Requests(malltest::kRecordPath), 1u);
  platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::CurrencyMallRecord);
  ASSERT_TRUE(go);
  auto* page = go->GetComponent<reward::QnCurrencyMallRecordView>();
  ASSERT_TRUE(page);
  EXPECT_FALSE(Reported("Points_Mall_record_page_show"));
  platform::Transform& content = *page->RecordItemContent.Get();
  std::vector<std::string> statuses;
  std::vector<std::string> colours;
  for (int i = 1; i < content.childCount(); ++i) {
    platform::Transform* status = content.GetChild(i)->Find("status");
    // Rows here have no kind label, unlike those of the points record page, so only the status is
    // read.
    EXPECT_FALSE(content.GetChild(i)->Find("kind"));
    statuses.push_back(status->gameObject().GetComponent<platform::Text>()->text());
  }
  using V = reward::QnCurrencyMallRecordView;
  ASSERT_EQ(statuses.size(), 7u);
  // Statuses 0, 1 and 5 share one text, both failure statuses, 3 and 4, share another, and the
  // unknown one stays empty.
  for (int i : {0, 1, 2}) EXPECT_EQ(statuses[i], "Reviewing");
  EXPECT_NE(statuses[3], "Reviewing");
  EXPECT_EQ(statuses[4], statuses[5]);
  EXPECT_EQ(statuses[6], "");
  reward::QnInvitationAdWithdrawRecord_beanList e;
  // The look is worked out by a static function, so no page is involved. The entry is set to
  // "GiftCard" to show that the method changes neither the colour nor the empty kind. Status 6 has
  // no meaning here and falls back to white.
  for (auto [status, colour] : std::vector<std::pair<int, std::string_view>>{{0, V::kColorP2},
                                                                             {1, V::kColorP2},
                                                                             {5, V::kColorP2},
                                                                             {2, V::kColorQ2},
                                                                             {3, V::kColorR2},
                                                                             {4, V::kColorR2},
                                                                             {6, V::kWhite}}) {
    e.transferStatus = status;
    e.withdrawType = "GiftCard";
    EXPECT_EQ(V::CurrencyLookOf(e).color, colour) << status;
    EXPECT_EQ(V::CurrencyLookOf(e).kind, "");
  }
  // Whatever the method, status 2 reads as paid money.
  e.transferStatus = 2;
  reward::QnInvitationAdWithdrawRecord_beanList money = e;
  money.withdrawType = "PayPal";
  // The points page's own function for a cash entry serves as the reference, so the two pages
  // cannot drift apart in how they word a paid withdrawal.
  EXPECT_EQ(V::CurrencyLookOf(e).status, V::LookOf(money).status);
}

}  // namespace
