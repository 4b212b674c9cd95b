/*
 * Puts the redeem panel on a test screen and checks both the stored stage of a tier and what its
 * row shows. A claimed tier moves from a one-day wait through a level check, an approval, a
 * six-day and a five-day countdown to an invited count, and the tests follow it by moving the game
 * clock. The fixture owns the values the panel reads from outside: server time, the realtime
 * counter and the invited count. A screen must be made before the panel is opened. After the clock
 * or a balance changes, the tests mostly reopen the panel and look at the stage then.
 */
#include "reward/ingame/panel_redeem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "blocks_fixture.h"
#include "frame/count_down.h"
#include "frame/game_clock.h"
#include "game/panels/panel_manager.h"
#include "game/screens/player_data.h"
#include "platform/ui/graphic.h"
#include "reward/core/ports.h"

namespace {

using blockstest::BlocksTest;
using reward::PanelRedeem;

constexpr std::int64_t kStartSeconds = 1767225600;  // 2026-01-01 00:00 UTC
constexpr std::int64_t kHour = 3600;

class RedeemTest : public BlocksTest {
 protected:
  // Both lambdas read the fixture's members at call time, so a test changes the answer by
  // assigning realtime or invited.
  RedeemTest() {
    frame::GameClock::SetRealtimeCounter([this] { return realtime; });
    SetClock(kStartSeconds);
    reward::ports::OldInvitedReqConfig.Set(
        [this](std::function<void(std::int32_t)> success, std::function<void(const std::string&)>) {
          // The reply comes inside the request itself, so the count is known before Open returns.
          // The failure callback is left unnamed because this port does not fail.
          ++invitedAsks;
          success(invited);
        });
  }

  void SetClock(std::int64_t seconds) { frame::GameClock::SetServerTime(seconds * 1000); }

  // The game closed and started again `hours` later: the countdowns are made anew from the store.
  void RestartLater(std::int64_t hours) {
    if (Shown(PanelRedeem::kPanelName)) game::PanelManager::ClosePanel(PanelRedeem::kPanelName, false);
    frame::CountDownManager::Clear();
    // The hours add up over successive restarts: 25 and then 120 put the clock 145 hours after the
    // start. The realtime counter stays where it is.
    now += hours * kHour;
    SetClock(now);
    MakeScreen();
  }

  void Open() {
    game::PanelManager::ShowPanel(PanelRedeem::kPanelName);
    Step();
    ASSERT_TRUE(Shown(PanelRedeem::kPanelName));
  }
  // The panel is looked up on each call, so no node of a screen that MakeScreen has replaced is
  // kept.
  static game::UIElement Tier(int idx) {
    return PanelRedeem::TierItem(game::PanelManager::GetPanel(PanelRedeem::kPanelName, false), idx);
  }
  // Needs the element and its parents to be active. A missing element counts as not shown.
  static bool TierShows(int idx, std::string_view element) {
    platform::GameObject* go = Tier(idx).Find(element).Target();
    return go && go->activeInHierarchy();
  }
  static std::string TierText(int idx, std::string_view element) {
    platform::Text* t = Tier(idx).Find(element).GetComponent<platform::Text>();
    return t ? t->text() : std::string();
  }
  static void TapTier(int idx, std::string_view button) {
    platform::GameObject* go = Tier(idx).Find(button).Target();
    // A failed ASSERT leaves this helper alone; the calling test records the failure and runs on.
    ASSERT_NE(go, nullptr);
    go->GetComponent<platform::Button>()->onClick.Invoke();
  }
  // Claims tier 0 with exactly its threshold.
  void ClaimTier0() {
    Data().SetGold(2000000);
    Open();
    TapTier(0, PanelRedeem::kClaimButton);
    Seconds(1.1f);
    ASSERT_EQ(PanelRedeem::Stage(0), PanelRedeem::CashState_After);
  }
  // Serves both approvals, the one after the day and the one after the six days. The stage moves
  // with the tap, while the pop-up takes another second to close.
  void ConfirmApproved(int idx) {
    TapTier(idx, PanelRedeem::kApprovedButton);
    Step();
    ASSERT_TRUE(Shown(PanelRedeem::kApprovedPopup));
    Tap(PanelRedeem::kApprovedPopup, PanelRedeem::kApprovedConfirm);
  }

  double realtime = 0;
  std::int64_t now = kStartSeconds;
  std::int32_t invited = 0;
  int invitedAsks = 0;
};

TEST_F(RedeemTest, GetRedeemReadsTheTierTablesAndIsZeroOutsideTheTiers) {
  Data().SetGold(1234);
  Data().SetGoldA(77);
  // Gives tier 6 a stored state, which types 4 and 9 return as 7 below. Tier 0 has none and reads
  // 0.
  Data().SetCashOutStateList("6", PanelRedeem::CashState_CD5);
  struct Case {
    int idx, type;
    float want;
  };
  // Indices 8 and -1 lie just past either end of the tiers. Type 3 reads a balance that depends on
  // the tier: 1234 from the gold for tier 3, 77 from the second balance for tier 1.
  const std::vector<Case> cases = {
      {8, 0, 0},        {8, 4, 0},    {-1, 0, 0}, {-1, 4, 0}, {0, 2, 400}, {0, 5, 100}, {7, 0, 30000000},
      {7, 1, 30000000}, {3, 3, 1234}, {1, 3, 77}, {6, 4, 7},  {6, 9, 7},   {0, 4, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PanelRedeem::GetRedeem(c.idx, c.type), c.want) << c.idx << "," << c.type;
  }
}

TEST_F(RedeemTest, AClaimTakesTheThresholdOneSecondLaterAndStartsTheDay) {
  MakeScreen();
  // One short of tier 0's threshold of 2000000, so the boundary itself is tested.
  Data().SetGold(1999999);
  Open();
  EXPECT_TRUE(TierShows(0, PanelRedeem::kNotEnough));
  EXPECT_FALSE(TierShows(0, PanelRedeem::kClaimButton));
  TapTier(0, PanelRedeem::kClaimButton);
  Step();
  EXPECT_FALSE(Shown(PanelRedeem::kLoadingPopup)) << "too little: a toast only";
  EXPECT_EQ(PanelRedeem::Stage(0), 0);
  // Tiers 1 and 2 compare the card balances with their threshold, whatever face value shows.
  Data().SetGoldA(9999999);
  Data().SetGold(2000000);
  game::PanelManager::ClosePanel(PanelRedeem::kPanelName, false);
  Open();
  EXPECT_TRUE(TierShows(0, PanelRedeem::kClaimButton));
  EXPECT_TRUE(TierShows(1, PanelRedeem::kNotEnough));
  EXPECT_TRUE(TierShows(2, PanelRedeem::kNotEnough));

  TapTier(0, PanelRedeem::kClaimButton);
  // The gold must stay untouched while the loading pop-up shows. The next 0.2 s carry the claim
  // past its one second, from 0.9 to 1.1.
  Seconds(0.9f);
  EXPECT_TRUE(Shown(PanelRedeem::kLoadingPopup));
  EXPECT_EQ(Data().Gold(), 2000000);
  Seconds(0.2f);
  EXPECT_EQ(Data().Gold(), 0);
  EXPECT_EQ(PanelRedeem::Stage(0), PanelRedeem::CashState_After);
  EXPECT_FALSE(Shown(PanelRedeem::kLoadingPopup));
  EXPECT_TRUE(Shown(PanelRedeem::kSuccessPopup));
  frame::CountDown* cd = frame::CountDownManager::Get(PanelRedeem::CountDownName(0, 1));
  ASSERT_NE(cd, nullptr);
  EXPECT_TRUE(cd->IsRunning());
  Tap(PanelRedeem::kSuccessPopup, "BtnCancel");
  Step();
  EXPECT_TRUE(Shown(PanelRedeem::kPanelName));
  EXPECT_TRUE(TierShows(0, PanelRedeem::kWaiting));
  EXPECT_FALSE(TierText(0, PanelRedeem::kCD1Text).empty());
  EXPECT_TRUE(TierShows(0, PanelRedeem::kLevelHint));
}

// The stages run on while the game is closed; each restart makes the countdowns anew.
TEST_F(RedeemTest, StagesRunThroughTheirCountdownsAcrossRestarts) {
  MakeScreen();
  Data().SetCurLevel(12);
  ClaimTier0();
  // One hour more than the day's wait. Level 12 then holds the tier at the level check instead of
  // the approval.
  RestartLater(25);
  Open();
  EXPECT_EQ(PanelRedeem::Stage(0), PanelRedeem::CashState_Coin) << "level below 400";
  EXPECT_TRUE(TierShows(0, PanelRedeem::kLevelHint));
  EXPECT_NE(TierText(0, PanelRedeem::kLevelHint).find("(12/400)"), std::string::npos)
      << TierText(0, PanelRedeem::kLevelHint);

  Data().SetCurLevel(400);
  game::PanelManager::ClosePanel(PanelRedeem::kPanelName, false);
  Open();
  EXPECT_EQ(PanelRedeem::Stage(0), PanelRedeem::CashState_Approved);
  EXPECT_TRUE(TierShows(0, PanelRedeem::kApproved));

  ConfirmApproved(0);
  EXPECT_EQ(PanelRedeem::Stage(0), PanelRedeem::CashState_CD6);
  Seconds(1.1f);
  EXPECT_FALSE(Shown(PanelRedeem::kApprovedPopup)) << "the approval closes a second after the confirm";
  EXPECT_TRUE(Shown(PanelRedeem::kPanelName));
  EXPECT_TRUE(TierShows(0, PanelRedeem::kWait6));
  EXPECT_NE(TierText(0, PanelRedeem::kCD6Text).find("day"), std::string::npos)
      << TierText(0, PanelRedeem::kCD6Text);

  // No time passed on the game clock since the confirm, so this leaves 24 of the 144 hours. The
  // next restart lands on exactly six days, which already counts as finished.
  RestartLater(5 * 24);
  Open();
  EXPECT_EQ(PanelRedeem::Stage(0), PanelRedeem::CashState_CD6) << "six days are not over yet";
  EXPECT_FALSE(TierText(0, PanelRedeem::kCD6Text).empty()) << "the rebuilt screen shows the countdown";
  RestartLater(24);
  Open();
  EXPECT_EQ(PanelRedeem::Stage(0), PanelRedeem::CashState_Approved6);
  ConfirmApproved(0);
  EXPECT_EQ(PanelRedeem::Stage(0), PanelRedeem::CashState_CD5);

  // Set before the panel opens, because opening it asks for the count. 99 is one short of what the
  // last step needs.
  invited = 99;
  RestartLater(5 * 24);
  Open();
  EXPECT_EQ(PanelRedeem::Stage(0), PanelRedeem::CashState_AfterCD);
  EXPECT_GT(invitedAsks, 0);
  EXPECT_NE(TierText(0, PanelRedeem::kInviteHint).find("99"), std::string::npos);

  invited = 100;
  realtime += 200;  // past the bridge's reuse of the last count
  game::PanelManager::ClosePanel(PanelRedeem::kPanelName, false);
  Open();
  EXPECT_EQ(PanelRedeem::Stage(0), PanelRedeem::CashState_AfterInvite);
  EXPECT_TRUE(TierShows(0, PanelRedeem::kQuestionButton));
}

// Level 450 already exceeds 400 when the day ends, so one opening carries the tier past the level
// stage that the previous test stops at.
TEST_F(RedeemTest, ADayThatEndsWithTheLevelMetGoesStraightToTheApproval) {
  MakeScreen();
  Data().SetCurLevel(450);
  ClaimTier0();
  RestartLater(25);
  Open();
  EXPECT_EQ(PanelRedeem::Stage(0), PanelRedeem::CashState_Approved);
}

// A countdown made for an earlier screen writes to the rebuilt one, and its finish still moves the
// stage and redraws the shown panel.
TEST_F(RedeemTest, ARebuiltScreenShowsTheRunningCountdownAndItsFinish) {
  MakeScreen();
  Data().SetCurLevel(12);
  ClaimTier0();
  // Unlike RestartLater, the countdowns are not cleared here, so the one started by the claim
  // outlives its screen.
  game::PanelManager::ClosePanel(PanelRedeem::kPanelName, false);
  MakeScreen();
  Open();
  EXPECT_FALSE(TierText(0, PanelRedeem::kCD1Text).empty());
  frame::CountDown* cd = frame::CountDownManager::Get(PanelRedeem::CountDownName(0, 1));
  ASSERT_NE(cd, nullptr);
  // Brings the countdown so near its end that the single Update below finishes it. No frame is
  // stepped afterwards, so the stage and the row must change within that call.
  cd->remaining = 2;
  frame::CountDownManager::Update(0.25f);
  EXPECT_EQ(PanelRedeem::Stage(0), PanelRedeem::CashState_Coin);
  EXPECT_FALSE(TierShows(0, PanelRedeem::kCD1Text)) << "redrawn as stage 3";
}

TEST_F(RedeemTest, TheGuideMovesToTierZeroOnceTheBalanceReachesIt) {
  MakeScreen();
  Data().SetGuideDollar(1);
  Data().SetGold(2000000);
  Open();
  EXPECT_EQ(Data().GuideDollar(), 3);
  EXPECT_TRUE(TierShows(0, PanelRedeem::kTierGuideMarker));
  TapTier(0, PanelRedeem::kClaimButton);
  // Checked without stepping a frame: the tap itself must remove the marker.
  EXPECT_FALSE(TierShows(0, PanelRedeem::kTierGuideMarker));
}

TEST_F(RedeemTest, TheCollectionCountSkipsEmptyParts) {
  // In the last text 5 and 7 count, while the empty parts and the unreadable x do not, which gives
  // 2.
  for (auto [text, want] :
       std::vector<std::pair<std::string, int>>{{"", 0}, {",5,101", 2}, {",5,,x,7,", 2}}) {
    Data().SetCollections(text);
    EXPECT_EQ(PanelRedeem::GetCollectionCount(), want) << text;
  }
}

}  // namespace
