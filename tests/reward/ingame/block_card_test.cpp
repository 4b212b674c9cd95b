/*
 * Follows a card from its value through the drop to the claim. CardValueRule sets the worth from
 * the balance and the country's maximum, BlockCard picks the kind and opens PanelCard, and
 * claiming there credits GoldA for the Amazon kind or GoldW for the other. Rolls are scripted
 * through rng before the drop that uses them, and a tap on the claim button goes through the
 * scripted video unless the card is free.
 */
#include "reward/ingame/block_card.h"

#include <gtest/gtest.h>

#include <string>

#include "blocks_fixture.h"
#include "frame/game_globals.h"
#include "reward/ingame/card_value_rule.h"
#include "reward/ingame/panel_card.h"

namespace {

using blockstest::BlocksTest;
using game::PanelManager;
using reward::BlockCard;
using reward::CardValueRule;
using reward::PanelCard;

TEST(CardValueRuleTest, MaximumAndCapByCountry) {
  for (const char* code : {"ID", "VN", "PH"}) {
    EXPECT_EQ(CardValueRule::GetCardMax(code), 50000) << code;
    // The cap is 95 percent of the maximum: 47500 of 50000 here, 950 of 1000 below.
    EXPECT_EQ(CardValueRule::GetCardMaxSum(code), 47500) << code;
  }
  // Codes are compared by case: the lower-case "id" gets the general maximum, not Indonesia's.
  for (const char* code : {"US", "BR", "id"}) {
    EXPECT_EQ(CardValueRule::GetCardMax(code), 1000) << code;
    EXPECT_EQ(CardValueRule::GetCardMaxSum(code), 950) << code;
  }
}

TEST_F(BlocksTest, CardValueByBalanceBand) {
  struct Case {
    bool amazon;
    float balance;
    std::int32_t max, lo, hi;
  };
  for (const Case& c :
       {Case{true, 0, 1000, 200, 200}, Case{false, 0.9f, 1000, 150, 150}, Case{true, 0, 50000, 10000, 10000},
        Case{true, 100, 1000, 50, 80}, Case{false, 399, 1000, 50, 60}, Case{true, 400, 1000, 30, 40},
        Case{true, 799, 1000, 20, 30}, Case{false, 949.9f, 1000, 10, 20}, Case{true, 950, 1000, 0, 0},
        Case{false, 960, 1000, 0, 0}, Case{true, 47500, 50000, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.balance) + " of " + std::to_string(c.max));
    // Values inside a band are random, so repeated draws are checked against both limits.
    for (int i = 0; i < 50; ++i) {
      const std::int32_t v = CardValueRule::CardValue(c.amazon, c.balance, c.max);
      EXPECT_GE(v, c.lo);
      EXPECT_LE(v, c.hi);
    }
  }
}

// The drop by roll and balances (cap 950); a kind worth nothing, or a refused show, pays coins.
TEST_F(BlocksTest, CardDropByRollAndBalances) {
  struct Case {
    const char* name;
    float goldA, goldW;
    int roll;  // 0: no roll is drawn
    bool dropped, amazon;
  };
  MakeScreen();
  // Rolls up to 70 pick Amazon, higher ones the other kind. A balance over the cap rules Amazon
  // out, so roll 1 at 960 gives the other kind.
  for (const Case& c : {Case{"roll 70", 0, 0, 70, true, true}, Case{"roll 71", 0, 0, 71, true, false},
                        Case{"Amazon over the cap", 960, 100, 1, true, false},
                        Case{"both over the cap", 960, 960, 0, false, false},
                        Case{"other kind worth nothing", 100, 960, 71, false, false},
                        Case{"Amazon exactly at the cap, other kind over it", 950, 951, 1, false, true}}) {
    SCOPED_TRACE(c.name);
    // Removes a roll the previous case may have left, which would otherwise be drawn first in this
    // one.
    rng->fractions.clear();
    if (c.roll) rng->NextRoll(c.roll);
    Data().SetGoldA(c.goldA);
    Data().SetGoldW(c.goldW);
    // Log lines add up over the cases, so the check below compares with the count taken before the
    // drop.
    const std::size_t warnings = logs.Count(platform::LogType::Warning, "BlockCard");
    EXPECT_EQ(BlockCard::Instance().DropCard(), c.dropped);
    EXPECT_EQ(Shown(PanelCard::kPanelName), c.dropped);
    if (c.dropped) {
      // The panel's parameter carries the kind: true for Amazon.
      EXPECT_EQ(PanelManager::GetPanel(PanelCard::kPanelName, false).GetParam<bool>(), c.amazon);
      PanelManager::ClosePanel(PanelCard::kPanelName, true);
    } else {
      EXPECT_EQ(logs.Count(platform::LogType::Warning, "BlockCard"), warnings + 1);
    }
  }
  // With both balances at 0 a card has a value again, so the refusal below comes from the
  // animating mark.
  Data().SetGoldA(0);
  Data().SetGoldW(0);
  PanelManager::MarkAnimating(true);
  EXPECT_FALSE(BlockCard::Instance().DropCard()) << "a refused show";
  // Panel state is static and has to be cleared again.
  PanelManager::MarkAnimating(false);
}

TEST_F(BlocksTest, FirstCardIsClaimedFreeAndFliesToTheCounter) {
  MakeScreen();
  // Roll 10 picks Amazon, and with GoldA at 0 that is the fixed first value of 200.
  rng->NextRoll(10);
  ASSERT_TRUE(BlockCard::Instance().DropCard());
  game::PanelNode& panel = PanelManager::GetPanel(PanelCard::kPanelName, false);
  EXPECT_EQ(panel.GetVar<std::int32_t>(PanelCard::kValueVar), 200);
  EXPECT_FALSE(panel.Find(game::PanelNode::kClosePath).activeSelf()) << "no way out while GoldA is 0";
  auto* value = panel.Find(std::string(PanelCard::kCard) + "/" + std::string(PanelCard::kValueText))
                    .GetComponent<platform::Text>();
  ASSERT_NE(value, nullptr);
  EXPECT_NE(value->text().find("200"), std::string::npos) << value->text();
  Tap(PanelCard::kPanelName, PanelCard::kClaimButton);
  EXPECT_TRUE(ads->plays.empty()) << "no video for the first card";
  EXPECT_FALSE(Shown(PanelCard::kPanelName));
  // The balance is credited at the claim, while the card is still flying.
  EXPECT_EQ(Data().GoldA(), 200.0f);
  PanelCard* controller = PanelCard::Instance();
  ASSERT_NE(controller, nullptr);
  platform::GameObject* fly = controller->FlyCard();
  ASSERT_NE(fly, nullptr);
  EXPECT_TRUE(fly->activeSelf());
  // Half of the 1.4 s flight, so the scale must lie between the starting 1 and the final 0.05.
  Seconds(0.7f);
  EXPECT_TRUE(fly->activeSelf());
  const float midScale = fly->transform().localScale().x;
  EXPECT_LT(midScale, 1.0f);
  EXPECT_GT(midScale, 0.05f);
  Seconds(0.8f);
  EXPECT_FALSE(fly->activeSelf()) << "hidden once it reached the counter after 1.4 s";
  const platform::Vector3 target = frame::GameGlobals::GetGoldTarget();
  EXPECT_NEAR(fly->transform().position().x, target.x, 0.01);
  EXPECT_NEAR(fly->transform().localScale().x, 0.05f, 0.001);
  EXPECT_EQ(logs.Count(platform::LogType::Warning, "has no element"), 0u)
      << "the shipped panel has every element";
}

TEST_F(BlocksTest, LaterCardsAreClaimedByVideo) {
  MakeScreen();
  // A balance in GoldA makes the close button appear and the claim cost a video, even though the
  // card that drops is the first of the other kind.
  Data().SetGoldA(100);
  rng->NextRoll(90);
  ASSERT_TRUE(BlockCard::Instance().DropCard());
  game::PanelNode& panel = PanelManager::GetPanel(PanelCard::kPanelName, false);
  EXPECT_TRUE(panel.Find(game::PanelNode::kClosePath).activeSelf());
  const auto value = panel.GetVar<std::int32_t>(PanelCard::kValueVar);
  EXPECT_EQ(value, 150) << "the other kind's first card";
  // The claim asks for a video, which fails to load; the card stays open and unpaid and can be
  // claimed again.
  ads->events = {"loadFail"};
  Tap(PanelCard::kPanelName, PanelCard::kClaimButton);
  EXPECT_TRUE(Shown(PanelCard::kPanelName)) << "a failed video leaves it open";
  EXPECT_EQ(Data().GoldW(), 0.0f);
  ads->events = {"loadShow", "rewardFinish", "close"};
  Seconds(0.2f);
  Tap(PanelCard::kPanelName, PanelCard::kClaimButton);
  EXPECT_FALSE(Shown(PanelCard::kPanelName));
  EXPECT_EQ(Data().GoldW(), 150.0f);
  EXPECT_EQ(Data().GoldA(), 100.0f);
  // The failed attempt counts as a play too.
  EXPECT_EQ(ads->plays.size(), 2u);
}

// The pop of the cycle opens the card, claimed free; the settings keep the balances.
TEST_F(BlocksTest, CardPopOfTheCycle) {
  MakeScreen();
  // At index 17 the pop brings a card; the index then moves on to 18.
  Data().SetGoldIdx(17);
  rng->NextRoll(5);
  Pop();
  ASSERT_TRUE(Shown(PanelCard::kPanelName));
  Tap(PanelCard::kPanelName, PanelCard::kClaimButton);
  // Lets the card's flight end before the balances are read.
  Seconds(3);
  EXPECT_EQ(Data().GoldA(), 200.0f);
  EXPECT_EQ(Data().Gold(), 0.0f) << "a dropped card pays no coins";
  EXPECT_EQ(Data().GoldIdx(), 18);
}

}  // namespace
