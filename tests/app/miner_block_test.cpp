// The miner meter on the running game screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/board/bubble.h"
#include "game_session.h"
#include "platform/media/image_codec.h"
#include "platform/media/texture.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"
#include "reward/ingame/block_miner.h"

namespace {

using reward::BlockMiner;

// Returns nullptr for an empty list. The strict comparison keeps the first of equally large
// groups: sizes 3, 5, 5 give the second group. The result points into the caller's list and is
// valid only as long as that list is.
const std::vector<game::Bubble*>* Largest(const std::vector<std::vector<game::Bubble*>>& groups) {
  const std::vector<game::Bubble*>* best = nullptr;
  for (const auto& g : groups) {
    if (!best || g.size() > best->size()) best = &g;
  }
  return best;
}

TEST(MinerBlock, TheGameScreenBindsTheMeterAndEachPopFillsIt) {
  apptest::GameSession session(540, 960);
  ASSERT_TRUE(session.started);
  ASSERT_TRUE(session.PlayFromMain(0, 0));
  session.engine.Step(60);
  ASSERT_TRUE(BlockMiner::Instance().Bound());
  platform::GameObject* miner = BlockMiner::Instance().Node()->Obj();
  ASSERT_NE(miner, nullptr);
  EXPECT_TRUE(miner->activeInHierarchy());
  EXPECT_EQ(BlockMiner::Instance().WinCount(), 0);

  // Two pops: the third of a run would show a slot win over the screen.
  for (int taps = 0; taps < 2; ++taps) {
    // Waits up to 600 frames for the board to accept a tap again. The groups are then read afresh
    // in each round, since the previous pop has changed the board.
    ASSERT_TRUE(session.StepUntil(&apptest::GameSession::ReadyForTap, 600));
    auto groups = apptest::GameSession::Groups();
    const std::vector<game::Bubble*>* g = Largest(groups);
    ASSERT_NE(g, nullptr);
    apptest::GameSession::Tap(*g->front());
    session.engine.Step(30);
  }
  session.engine.Step(120);
  const int count = BlockMiner::Instance().WinCount();
  EXPECT_EQ(count, 2) << "one step per pop";
  // The cast keeps the division from being done in whole numbers, and the tolerance absorbs float
  // rounding.
  EXPECT_NEAR(BlockMiner::Instance().Fill(), static_cast<float>(count) / BlockMiner::MaxCnt, 1e-4);

  platform::Texture shot;
  ASSERT_TRUE(platform::Renderer::Backend().Screenshot(shot));
  // The screenshot itself must succeed in every run; it is written to disk only when the variable
  // names a path.
  if (const char* keep = std::getenv("BG_MINER_SHOT")) platform::SavePng(shot, keep);
}

}  // namespace
