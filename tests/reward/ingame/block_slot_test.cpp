/*
 * Sends slot wins over the message bus and checks which pop-up appears, when it goes and how much
 * gold arrives. Outside free spins a win pays when its pop-up closes, or at once if no pop-up can
 * open; during free spins wins are summed and paid with the result pop-up. Gold other than that
 * result travels in a flight, so the tests step about 3 s before they read the balance.
 */
#include "reward/ingame/block_slot.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "blocks_fixture.h"
#include "frame/lattix/message_bus.h"
#include "game/board/game_manager.h"

namespace {

using blockstest::BlocksTest;
using game::PanelManager;
using reward::BlockSlot;

class BlockSlotTest : public BlocksTest {
 protected:
  BlockSlotTest() { MakeScreen(); }
  // The switch is static and would otherwise stay on for the tests that follow.
  ~BlockSlotTest() override { game::GameManager::SetDEBUG(false); }

  static void Win(float level, std::int32_t coins) {
    frame::NamedMessageBus::Notify(BlockSlot::kSlotWinMessage, level, coins);
  }
  // Gives the first visible win pop-up, or an empty view when none is shown, which the tests use
  // to check that everything has closed.
  static std::string_view ShownWin() {
    for (std::string_view p :
         {BlockSlot::kWinNormal, BlockSlot::kWinHuge, BlockSlot::kWinMega, BlockSlot::kWinFree})
      if (Shown(p)) return p;
    return {};
  }
};

// The level picks the pop-up; closing pays once, a watched mega video pays again.
TEST_F(BlockSlotTest, LevelPicksThePopupAndClosingPays) {
  struct Case {
    float level;
    std::string_view popup;
    bool video;
    int times;
  };
  // The cases sit on both sides of the limits: below 15 is normal, 15 up to and including 25 is
  // huge, and above 25 is mega.
  for (const Case& c : {Case{14.9f, BlockSlot::kWinNormal, false, 1}, Case{15, BlockSlot::kWinHuge, false, 1},
                        Case{25, BlockSlot::kWinHuge, false, 1}, Case{25.1f, BlockSlot::kWinMega, false, 1},
                        Case{30, BlockSlot::kWinMega, true, 2}, Case{20, BlockSlot::kWinHuge, false, 1}}) {
    SCOPED_TRACE(c.level);
    // Every case starts from 100, so it ends at 1100, or at 2100 when the video pays a second
    // time.
    Data().SetGold(100);
    Win(c.level, 1000);
    EXPECT_EQ(ShownWin(), c.popup);
    EXPECT_TRUE(BlockSlot::Instance().Animating());
    if (c.popup == BlockSlot::kWinNormal) {
      Seconds(1.7f);
      EXPECT_EQ(ShownWin(), c.popup) << "the normal pop-up stays 1.8 s";
      Seconds(0.2f);
      EXPECT_EQ(ShownWin(), std::string_view{});
    } else if (c.video) {
      // The scripted video answers inside the tap, so the pop-up is already closed on the next
      // line.
      Tap(c.popup, BlockSlot::kVideoButton);
      EXPECT_EQ(ShownWin(), std::string_view{});
    } else {
      Tap(c.popup, game::PanelNode::kClosePath);
    }
    Seconds(3);
    EXPECT_EQ(Data().Gold(), 100.0f + 1000.0f * c.times);
    EXPECT_FALSE(BlockSlot::Instance().Animating());
  }
  // Only the one case with a video may have asked for an advertisement.
  EXPECT_EQ(ads->plays, std::vector<std::string>{std::string(BlockSlot::kVideoPlacement)});
  EXPECT_EQ(logs.Count(platform::LogType::Warning, "has no element"), 0u)
      << "the shipped pop-ups have every element";
}

TEST_F(BlockSlotTest, MegaVideoByOutcome) {
  struct Case {
    const char* name;
    std::vector<std::string> events;
    bool closes;
  };
  for (const Case& c :
       {Case{"closed early counts as watched", {"close"}, true}, Case{"load failure", {"loadFail"}, false}}) {
    SCOPED_TRACE(c.name);
    Data().SetGold(0);
    ads->events = c.events;
    Win(30, 500);
    Tap(BlockSlot::kWinMega, BlockSlot::kVideoButton);
    Seconds(3);
    EXPECT_EQ(Shown(BlockSlot::kWinMega), !c.closes);
    // Watched, the win of 500 pays twice and gives 1000; after a failed load nothing is paid while
    // the pop-up stays open.
    EXPECT_EQ(Data().Gold(), c.closes ? 1000.0f : 0.0f);
    if (!c.closes) {
      Seconds(1.1f);  // the button's click lock
      Tap(BlockSlot::kWinMega, game::PanelNode::kClosePath);
      Seconds(3);
      EXPECT_EQ(Data().Gold(), 500.0f) << "closing still pays the single amount";
    }
  }
}

TEST_F(BlockSlotTest, DebugSwitchClosesHugeAndMegaAtOnce) {
  // Must be on before the win is sent, since the pop-up is expected to be gone as soon as Win
  // returns.
  game::GameManager::SetDEBUG(true);
  for (float level : {20.0f, 30.0f}) {
    SCOPED_TRACE(level);
    Data().SetGold(0);
    Win(level, 700);
    EXPECT_EQ(ShownWin(), std::string_view{});
    Seconds(3);
    EXPECT_EQ(Data().Gold(), 700.0f);
  }
}

// A win the panels refuse (a slide is running) is paid at once instead of never.
TEST_F(BlockSlotTest, RefusedWinIsPaidAtOnce) {
  PanelManager::MarkAnimating(true);
  Win(30, 900);
  // A second refused win shows that neither replaces the other: 900 and 100 both arrive.
  Win(20, 100);
  EXPECT_EQ(ShownWin(), std::string_view{});
  EXPECT_FALSE(BlockSlot::Instance().Animating());
  Seconds(3);
  EXPECT_EQ(Data().Gold(), 1000.0f);
  // The pay-out's own slot pop reaches the same path.
  Data().SetGold(0);
  Data().SetGoldIdx(2);
  Pop();
  Seconds(3);
  EXPECT_GE(Data().Gold(), 200000.0f);
  // The flag is static state of the panel manager, so the test clears what it set.
  PanelManager::MarkAnimating(false);
}

TEST_F(BlockSlotTest, FreeSpinsCollectWinsForTheirResult) {
  frame::NamedMessageBus::Notify(BlockSlot::kFreeSpinStartMessage);
  BlockSlot& slot = BlockSlot::Instance();
  EXPECT_TRUE(slot.IsFreeSpinning());
  EXPECT_TRUE(slot.Node()->Find(BlockSlot::kFreeBg1).activeSelf());
  // On their own these levels would open the mega and the normal pop-up; during free spins only
  // their coins count, 400 + 600 = 1000.
  Win(30, 400);
  Win(14, 600);
  EXPECT_EQ(ShownWin(), std::string_view{});
  EXPECT_EQ(slot.FreeSpinCoins(), 1000);
  // The end message carries the number of spins, which the result pop-up shows as text.
  frame::NamedMessageBus::Notify(BlockSlot::kFreeSpinEndMessage, 7);
  ASSERT_EQ(ShownWin(), BlockSlot::kWinFree);
  game::PanelNode& result = PanelManager::GetPanel(BlockSlot::kWinFree, false);
  auto* spins = result.Find(BlockSlot::kSpinCountText).GetComponent<platform::Text>();
  ASSERT_NE(spins, nullptr);
  EXPECT_EQ(spins->text(), "7");
  Tap(BlockSlot::kWinFree, game::PanelNode::kClosePath);
  EXPECT_EQ(Data().Gold(), 1000.0f) << "paid at once, without a flight";
  EXPECT_FALSE(slot.IsFreeSpinning());
  EXPECT_FALSE(slot.Node()->Find(BlockSlot::kFreeBg1).activeSelf());
  EXPECT_FALSE(slot.Animating());
  EXPECT_EQ(logs.Count(platform::LogType::Warning, "has no element"), 0u);
}

// The normal pop-up's scheduled close still pays when its screen has gone meanwhile.
TEST_F(BlockSlotTest, NormalWinPaysAfterItsScreenWent) {
  Win(10, 300);
  platform::DestroyImmediate(screen);
  // The fixture destroys a screen it still holds when it makes a new one, so the dangling pointer
  // is cleared.
  screen = nullptr;
  // Passes the scheduled close at 1.8 s; the 3 s after it leave time for the coins to land.
  Seconds(2);
  Seconds(3);
  EXPECT_EQ(Data().Gold(), 300.0f);
}

}  // namespace
