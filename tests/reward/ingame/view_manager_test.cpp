/*
 * Drives the in-game view manager through simulated time and checks how pops turn into coins. A
 * pop raises the gold index; a plain one pays when its flight lands, while a special one opens a
 * panel, and a win panel pays after its close button is tapped. Tests set the stored gold and
 * index first, pop, let seconds pass, then read the store or the gold label. The closing tests
 * rebuild or destroy the screen to show that counting belongs to the live manager while a running
 * flight still pays.
 */
#include "reward/ingame/view_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "blocks_fixture.h"
#include "frame/common_ext.h"
#include "frame/game_globals.h"
#include "game/ports.h"
#include "reward/ingame/block_double.h"
#include "reward/ingame/block_slot.h"
#include "reward/ingame/game_config.h"
#include "reward/ingame/panel_card.h"

namespace {

using blockstest::BlocksTest;
using reward::BlockSlot;
using reward::GameConfig;
using reward::ViewManager;

// The pop table's band for a pop count, upper bound excluded.
std::pair<float, float> MergeBand(int level) {
  // The limits are inclusive: level 3 still draws from 8000 up to 9999, and level 4 drops to 800
  // up to 999.
  if (level <= 3) return {8000, 10000};
  if (level <= 20) return {800, 1000};
  if (level <= 100) return {400, 500};
  return {200, 300};
}

// Each band's draws stay inside it, upper bound excluded, and reach its top.
TEST_F(BlocksTest, CoinTablesDrawInsideTheirBands) {
  struct Band {
    bool win;
    std::int32_t level, lo, hi;  // hi excluded
  };
  for (const Band& b : {Band{false, 0, 8000, 10000}, Band{false, 3, 8000, 10000}, Band{false, 4, 800, 1000},
                        Band{false, 20, 800, 1000}, Band{false, 21, 400, 500}, Band{false, 100, 400, 500},
                        Band{false, 101, 200, 300}, Band{true, 1, 5000, 6000}, Band{true, 2, 3000, 4000},
                        Band{true, 4, 3000, 4000}, Band{true, 5, 2000, 3000}, Band{true, 19, 2000, 3000},
                        Band{true, 20, 1000, 2000}}) {
    SCOPED_TRACE((b.win ? "win " : "merge ") + std::to_string(b.level));
    // Both start just outside the band on the wrong side, 300 and 199 for the band 200 to 300, so
    // the first draw inside it replaces both.
    std::int32_t low = b.hi, high = b.lo - 1;
    // The widest band holds 2000 values. If draws are uniform, 20000 of them miss a given end with
    // a chance of about 1 in 22000, so the exact checks below hardly ever fail by luck.
    for (int i = 0; i < 20000; ++i) {
      const std::int32_t v = b.win ? GameConfig::GetWinMoney(b.level) : GameConfig::GetMergeMoney(b.level);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    EXPECT_EQ(low, b.lo);
    EXPECT_EQ(high, b.hi - 1);
  }
  // The game reaches the tables through its hooks.
  const std::int32_t win = game::GetWinMoney(20);
  EXPECT_TRUE(win >= 1000 && win < 2000) << win;
}

TEST_F(BlocksTest, SetUpShowsTheBlocksAndTheCounterFollowsTheTruncatedGold) {
  // The fraction tells truncation from rounding: the label must read 1234, where rounding would
  // give 1235.
  Data().SetGold(1234.75f);
  ViewManager* vm = MakeScreen();
  ASSERT_EQ(ViewManager::Instance(), vm);
  ASSERT_NE(vm->BlockRoot(), nullptr);
  EXPECT_TRUE(vm->BlockRoot()->activeSelf());
  EXPECT_TRUE(BlockSlot::Instance().Bound());
  EXPECT_FALSE(reward::BlockDouble::Instance().Bound()) << "the screen never binds the double block";
  const platform::Vector3 target = frame::GameGlobals::GetGoldTarget();
  EXPECT_FLOAT_EQ(target.x, 2);
  EXPECT_FLOAT_EQ(target.y, 4);
  Seconds(2);
  EXPECT_EQ(goldText->text(), frame::CommonExt::Fmt(std::int64_t{1234}, ViewManager::kGoldFormat));
  Data().SetGold(99999.9f);
  Seconds(2);
  EXPECT_EQ(goldText->text(), frame::CommonExt::Fmt(std::int64_t{99999}, ViewManager::kGoldFormat));
}

// The game screen's set-up hook gives the screen its view manager, once.
TEST_F(BlocksTest, TheGameScreenHookAddsOneViewManager) {
  screen = platform::GameObject::Create("UIGame", &canvas->transform(), true);
  Child(screen, std::string(ViewManager::kPanelRootName));
  game::ports::OnInitDiamond(screen->transform());
  // The repeated call on the same screen must find the manager already there; the component count
  // below would otherwise be 2.
  game::ports::OnInitDiamond(screen->transform());
  ASSERT_NE(ViewManager::Instance(), nullptr);
  EXPECT_EQ(&ViewManager::Instance()->gameObject(), screen);
  EXPECT_EQ(screen->GetComponents<ViewManager>().size(), 1u);
}

// The blocks wait for the frame after Init: the container is hidden until then.
TEST_F(BlocksTest, BlockRootStaysHiddenUntilTheFrameAfterInit) {
  screen = platform::GameObject::Create("UIGame", &canvas->transform(), true);
  screen->SetActive(false);
  platform::GameObject* root = Child(screen, std::string(ViewManager::kBlockRootName));
  auto* vm = screen->AddComponent<ViewManager>();
  // The block root and the component are both in place before the screen turns active, so
  // activation meets a complete screen.
  screen->SetActive(true);
  // A frame passes before Init to show that an active screen alone does not reveal the blocks.
  Step();
  EXPECT_FALSE(root->activeSelf());
  vm->Init();
  EXPECT_FALSE(root->activeSelf());
  Step(2);
  EXPECT_TRUE(root->activeSelf());
}

TEST_F(BlocksTest, PlainPopCreditsWhenItsFlightLands) {
  MakeScreen();
  // The next pop is number 41, which is not special, and its band pays 400 up to 499.
  Data().SetGoldIdx(40);
  Pop();
  EXPECT_EQ(Data().GoldIdx(), 41);
  EXPECT_EQ(Data().Gold(), 0) << "nothing before the coins arrive";
  Seconds(3);
  EXPECT_GE(Data().Gold(), 400);
  EXPECT_LT(Data().Gold(), 500);
}

// The special pops of the cycle, with and without a guide on the shot.
TEST_F(BlocksTest, SpecialPopsOfTheCycle) {
  struct Case {
    int n;
    std::string_view panel;  // empty: a plain pop
    std::int32_t lo, hi;     // coins paid, both included
  };
  MakeScreen();
  // The kinds repeat every 60 pops: 3, 63 and 123 are mega, 18 and 78 the card, 33 and 93 huge.
  // The coin bounds are the ends of the plain band times 25 for mega and times 8 for huge, so pop
  // 63 gives 400 * 25 = 10000 up to 499 * 25 = 12475. The card's zeros are not read, as its branch
  // leaves the loop body earlier.
  for (const Case& c :
       {Case{3, BlockSlot::kWinMega, 200000, 249975}, Case{18, reward::PanelCard::kPanelName, 0, 0},
        Case{33, BlockSlot::kWinHuge, 3200, 3992}, Case{63, BlockSlot::kWinMega, 10000, 12475},
        Case{78, reward::PanelCard::kPanelName, 0, 0}, Case{93, BlockSlot::kWinHuge, 3200, 3992},
        Case{123, BlockSlot::kWinMega, 5000, 7475}}) {
    for (bool guide : {false, true}) {
      SCOPED_TRACE(std::to_string(c.n) + (guide ? " guide" : ""));
      // All passes share one screen and one store, so coins left from the pass before would spoil
      // the exact sums below.
      Data().SetGold(0);
      Data().SetGoldA(0);
      Data().SetGoldW(0);
      // One below the wanted count, so that the next pop is the one that reaches it.
      Data().SetGoldIdx(c.n - 1);
      Pop(guide);
      if (guide) {
        EXPECT_EQ(Data().GoldIdx(), c.n - 1) << "the special pop waits for the next shot";
        EXPECT_FALSE(Shown(c.panel));
        Seconds(3);
        const auto [lo, hi] = MergeBand(c.n - 1);
        EXPECT_GE(Data().Gold(), lo) << "a plain pop's coins";
        EXPECT_LT(Data().Gold(), hi);
        continue;
      }
      EXPECT_EQ(Data().GoldIdx(), c.n);
      ASSERT_TRUE(Shown(c.panel));
      Seconds(3);
      EXPECT_EQ(Data().Gold(), 0) << "no coins before the pop-up pays";
      if (c.panel == reward::PanelCard::kPanelName) {
        // The card's own reward is not examined here; it is closed directly so that it does not
        // stay open into the next pass.
        game::PanelManager::ClosePanel(c.panel, true);
        continue;
      }
      // Read before the tap, because the tap closes the panel that carries the amount.
      const auto amount = game::PanelManager::GetPanel(c.panel, false).GetParam<std::int32_t>();
      EXPECT_GE(amount, c.lo);
      EXPECT_LE(amount, c.hi);
      Tap(c.panel, game::PanelNode::kClosePath);
      EXPECT_FALSE(Shown(c.panel));
      Seconds(3);
      // Exact comparison works because the largest amount, 249975, is a whole number that a float
      // holds without loss.
      EXPECT_EQ(Data().Gold(), static_cast<float>(amount));
      EXPECT_FALSE(BlockSlot::Instance().Animating());
    }
  }
}

TEST_F(BlocksTest, CardPopInAuditModePaysCoins) {
  MakeScreen();
  reward::FrameConst::loginInfo.reset();
  // Pop 18 would normally open the card. With the login info cleared it pays like a plain pop
  // instead, 800 up to 999 for its band.
  Data().SetGoldIdx(17);
  Pop();
  EXPECT_FALSE(Shown(reward::PanelCard::kPanelName));
  Seconds(3);
  EXPECT_GE(Data().Gold(), 800);
  EXPECT_LT(Data().Gold(), 1000);
}

// Each rebuilt screen has its own manager; the dead ones neither count the pop nor pay it.
TEST_F(BlocksTest, RebuiltScreenCountsAPopOnce) {
  MakeScreen();
  MakeScreen();
  MakeScreen();
  Data().SetGoldIdx(40);
  // If all three managers reacted, the index would go from 40 to 43 and at least 1200 coins would
  // arrive, so both checks below would fail.
  Pop();
  EXPECT_EQ(Data().GoldIdx(), 41);
  Seconds(3);
  EXPECT_GE(Data().Gold(), 400);
  EXPECT_LT(Data().Gold(), 500);
  Data().SetGold(777);
  Seconds(2);
  EXPECT_EQ(goldText->text(), frame::CommonExt::Fmt(std::int64_t{777}, ViewManager::kGoldFormat));
}

// A flight still running when its screen goes credits all the same.
TEST_F(BlocksTest, FlightCreditsAfterTheScreenWent) {
  MakeScreen();
  Data().SetGoldIdx(40);
  Pop();
  // The screen goes while the coins are still in flight; the fixture's pointer is cleared next so
  // that nothing reaches the destroyed object.
  platform::DestroyImmediate(screen);
  screen = nullptr;
  Seconds(3);
  EXPECT_GE(Data().Gold(), 400);
  EXPECT_EQ(ViewManager::Instance(), nullptr);
  Pop();  // no manager: nothing counts
  EXPECT_EQ(Data().GoldIdx(), 41);
}

}  // namespace
