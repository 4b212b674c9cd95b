/*
 * Drives the double-reward block with roll messages from the bus and checks its offer, countdown
 * and doubled run through the BlockDouble singleton. Rolls sent while the block is hidden bring up
 * the offer; from there either the countdown runs out or a watched video starts the doubling.
 * Without a bound block the messages must have no effect.
 */
#include "reward/ingame/block_double.h"

#include <gtest/gtest.h>

#include "blocks_fixture.h"
#include "frame/lattix/message_bus.h"

namespace {

using blockstest::BlocksTest;
using game::PanelManager;
using reward::BlockDouble;

TEST_F(BlocksTest, UnboundDoubleBlockNeverDoubles) {
  EXPECT_FALSE(BlockDouble::Instance().IsDouble());
  EXPECT_FALSE(BlockDouble::Instance().Bound());
  MakeScreen();
  // Thirty rolls would reach three offers if anything counted them.
  for (int i = 0; i < 30; ++i) frame::NamedMessageBus::Notify(BlockDouble::kDoubleRollMessage);
  EXPECT_FALSE(BlockDouble::Instance().IsDouble());
  EXPECT_EQ(BlockDouble::Instance().RollCount(), 0) << "no handler while unbound";
}

// Bound to a block of its own: the offer, its countdown, the doubled run and its end.
class BlockDoubleTest : public BlocksTest {
 protected:
  BlockDoubleTest() {
    MakeScreen();
    block = Child(screen, "BlockDouble");
    Child(block, std::string(BlockDouble::kCountDownText))->AddComponent<platform::Text>();
    Child(block, std::string(BlockDouble::kFillImage))->AddComponent<platform::Image>();
    Child(block, std::string(BlockDouble::kFillBlocks));
    block->AddComponent<platform::Image>();
    block->AddComponent<platform::Button>();
    // Bound last, once the children and components it may look up exist.
    BlockDouble::Bind(block);
  }
  static void Rolls(int n) {
    for (int i = 0; i < n; ++i) frame::NamedMessageBus::Notify(BlockDouble::kDoubleRollMessage);
  }
  void Tick(float seconds) {
    // Each pass moves the countdown by 0.1 s and the engine by 6 frames of 1/60 s, so both clocks
    // stay level.
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
      frame::CountDownManager::Update(0.1f);
      Step(6);
    }
  }
  platform::GameObject* block = nullptr;
};

TEST_F(BlockDoubleTest, OfferAtEveryTenthHiddenRollForFifteenSeconds) {
  BlockDouble& d = BlockDouble::Instance();
  EXPECT_FALSE(block->activeSelf());
  Rolls(9);
  EXPECT_FALSE(block->activeSelf());
  Rolls(1);
  EXPECT_TRUE(block->activeSelf()) << "the 10th hidden roll";
  // These five must not count, or the second offer would come before the nine further rolls below.
  Rolls(5);
  EXPECT_EQ(d.RollCount(), 10) << "rolls change nothing while the offer shows";
  Tick(14.5f);
  EXPECT_TRUE(block->activeSelf());
  Tick(1);
  EXPECT_FALSE(block->activeSelf()) << "the countdown ended";
  Rolls(9);
  EXPECT_FALSE(block->activeSelf());
  Rolls(1);
  EXPECT_TRUE(block->activeSelf()) << "the 20th";
  EXPECT_FALSE(d.IsDouble());
}

TEST_F(BlockDoubleTest, WatchedVideoDoublesTheNextTenRolls) {
  BlockDouble& d = BlockDouble::Instance();
  Rolls(10);
  ASSERT_TRUE(block->activeSelf());
  block->GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_TRUE(Shown(BlockDouble::kPopup));
  Tap(BlockDouble::kPopup, BlockDouble::kVideoButton);
  EXPECT_FALSE(Shown(BlockDouble::kPopup));
  EXPECT_TRUE(d.IsDouble());
  EXPECT_FALSE(block->GetComponent<platform::Button>()->interactable());
  for (int i = 1; i <= 10; ++i) {
    Rolls(1);
    EXPECT_NEAR(d.Fill(), i / 10.0f, 1e-5) << i;
  }
  // A doubled pop: the pay-out doubles and marks the amount.
  Data().SetGoldIdx(40);
  // This pop falls in the half second after the tenth roll, so it is still doubled: 800 to 1000 is
  // twice 400 to 500.
  Pop();
  Seconds(0.4f);
  EXPECT_TRUE(d.IsDouble()) << "still on during the half second";
  Seconds(0.2f);
  EXPECT_FALSE(d.IsDouble());
  EXPECT_FALSE(block->activeSelf());
  Seconds(3);
  EXPECT_GE(Data().Gold(), 800.0f);
  EXPECT_LT(Data().Gold(), 1000.0f);
}

}  // namespace
