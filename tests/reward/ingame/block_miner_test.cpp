/*
 * Takes the miner meter through its cycle: pop messages fill it in 30 steps, a full meter plays
 * its animation and shows the claim button, and a watched video pays coins and empties it. The
 * fixture builds the block's objects before the view manager binds them, so each test calls
 * MakeScreen before it touches the block. Time is stepped in short stretches to separate the
 * delayed stages.
 */
#include "reward/ingame/block_miner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks_fixture.h"
#include "frame/lattix/message_bus.h"
#include "game/board/bubble_types.h"
#include "platform/anim/animator.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/ports.h"
#include "reward/ingame/view_manager.h"

namespace {

using blockstest::BlocksTest;
using reward::BlockMiner;

class MinerTest : public BlocksTest {
 protected:
  MinerTest() {
    // Counts the calls instead of opening a wheel, so a test can tell when the block asks for one.
    reward::ports::ExtendsModelShow(reward::ExtendsSceneType::NewLuckyWheel)
        .Set([this](std::shared_ptr<reward::SDKViewLifeListener>) { ++wheels; });
  }

  void AddBlocks(platform::GameObject* blocks) override {
    platform::GameObject* miner = Child(blocks, std::string(reward::ViewManager::kMinerPath));
    platform::GameObject* line = Child(miner, std::string(BlockMiner::kLine));
    line->AddComponent<platform::Animator>()->SetController(platform::AnimatorController::LoadFile(
        (bgtest::SourceDir() / "assets/ui/miner/MinerAnim.json").string()));
    Child(miner, std::string(BlockMiner::kAmountText))->AddComponent<platform::Text>();
    Child(miner, std::string(BlockMiner::kFillImage))->AddComponent<platform::Image>();
    // The full element and the claim button start hidden, so a later active state comes from the
    // block itself.
    Child(miner, std::string(BlockMiner::kFullElement), false);
    platform::GameObject* claim = Child(miner, std::string(BlockMiner::kClaimButton), false);
    claim->AddComponent<platform::Image>();
    claim->AddComponent<platform::Button>();
  }

  static void MinerPop() { frame::NamedMessageBus::Notify(game::kMinerPopMessage); }
  static void MinerPops(int n) {
    for (int i = 0; i < n; ++i) MinerPop();
  }
  static platform::GameObject* Element(std::string_view name) {
    return BlockMiner::Instance().Node()->Find(name).Target();
  }
  static platform::Button* Claim() {
    return Element(BlockMiner::kClaimButton)->GetComponent<platform::Button>();
  }
  static bool ClaimShown() { return Element(BlockMiner::kClaimButton)->activeSelf(); }
  static std::string AmountText() {
    return Element(BlockMiner::kAmountText)->GetComponent<platform::Text>()->text();
  }
  // Fills the meter and waits until its claim button shows.
  void FillUp() {
    // Expects an empty meter; the 1.2 s cover the 0.3 s delay and the animation after it. A failed
    // assertion leaves only this helper, not the calling test.
    MinerPops(30);
    Seconds(1.2f);
    ASSERT_TRUE(ClaimShown());
  }

  int wheels = 0;
};

TEST_F(MinerTest, FillsOneStepPerPopAndOffersTheClaimWhenFull) {
  MakeScreen();
  ASSERT_TRUE(BlockMiner::Instance().Bound());
  MinerPops(29);
  Seconds(0.5f);
  EXPECT_EQ(BlockMiner::Instance().WinCount(), 29);
  EXPECT_NEAR(BlockMiner::Instance().Fill(), 29.0f / 30, 1e-4);
  EXPECT_EQ(AmountText(), "96.67%");
  EXPECT_FALSE(ClaimShown());

  MinerPop();
  // Checks at 0.25, 0.55 and 1.05 s after the last pop: before the animation, during it and after
  // it.
  Seconds(0.25f);
  EXPECT_FALSE(ClaimShown()) << "the full animation starts 0.3 s after the 30th pop";
  Seconds(0.3f);
  EXPECT_FALSE(ClaimShown()) << "and the claim waits for its end";
  Seconds(0.5f);
  EXPECT_TRUE(ClaimShown());
  EXPECT_TRUE(Element(BlockMiner::kFullElement)->activeSelf());
  EXPECT_TRUE(Claim()->interactable());
  EXPECT_EQ(AmountText(), "100.00%");

  MinerPops(5);
  Seconds(0.5f);
  EXPECT_EQ(BlockMiner::Instance().WinCount(), 30) << "a full meter ignores pops until claimed";
  EXPECT_FLOAT_EQ(BlockMiner::Instance().Fill(), 1.0f);
}

TEST_F(MinerTest, AWatchedVideoPaysWholeHundredsOnArrivalAndEmptiesTheMeter) {
  struct Case {
    double draw;  // fraction of the 3-5 range
    int coins;
  };
  // The draw picks a point between 3 and 5 thousand, cut down to whole hundreds: 0.99 gives 4.98,
  // so 4980 becomes 4900, while only the very top gives 5000.
  const std::vector<Case> cases{{0.0, 3000}, {0.5, 4000}, {0.99, 4900}, {1.0, 5000}};
  MakeScreen();
  float gold = Data().Gold();
  int claims = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    FillUp();
    // Set after the fill, so that no draw made while filling can use up the fraction meant for the
    // reward.
    rng->fractions = {c.draw};
    Claim()->onClick.Invoke();
    ++claims;
    EXPECT_FALSE(ClaimShown());
    EXPECT_EQ(BlockMiner::Instance().Reward(), c.coins);
    EXPECT_EQ(Data().Gold(), gold) << "paid when the coins arrive";
    // Long enough for the reset at 0.2 s, while the coins are still on their way.
    Seconds(0.3f);
    EXPECT_EQ(BlockMiner::Instance().WinCount(), 0) << "reset 0.2 s after the claim";
    EXPECT_FLOAT_EQ(BlockMiner::Instance().Fill(), 0.0f);
    Seconds(2);
    EXPECT_EQ(Data().Gold(), gold + static_cast<float>(c.coins));
    EXPECT_EQ(wheels, claims) << "the new wheel opens on arrival";
    EXPECT_EQ(AmountText(), "0.00%");
    // Gold adds up over the cases, so each round compares with the total left by the one before.
    gold = Data().Gold();
  }
  MinerPop();
  Seconds(0.5f);
  EXPECT_EQ(BlockMiner::Instance().WinCount(), 1) << "the meter fills again";
}

TEST_F(MinerTest, ADeclinedVideoLeavesTheMeterFullWithTheButtonUsable) {
  MakeScreen();
  FillUp();
  const float gold = Data().Gold();
  // The video reports only a load failure, so neither the pay-out nor the reset may start.
  ads->events = {"loadFail"};
  Claim()->onClick.Invoke();
  Seconds(2);
  EXPECT_TRUE(ClaimShown());
  EXPECT_TRUE(Claim()->interactable());
  EXPECT_EQ(BlockMiner::Instance().WinCount(), 30);
  EXPECT_EQ(Data().Gold(), gold);
  EXPECT_EQ(wheels, 0);

  ads->events = {"loadShow", "rewardFinish", "close"};
  Claim()->onClick.Invoke();
  Seconds(2);
  EXPECT_GT(Data().Gold(), gold);
  // The scripted player records a placement before it sends the events, so the failed attempt
  // counts too.
  EXPECT_EQ(ads->plays.size(), 2u);
}

}  // namespace
