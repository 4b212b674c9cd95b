// The bank, scatter, collect and redeem blocks on the running game screen, from a data folder at
// level 4 with the collect count one pop before the first drop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/board/bubble.h"
#include "game/panels/panel_manager.h"
#include "game/screens/player_data.h"
#include "game_session.h"
#include "platform/data/settings.h"
#include "platform/media/image_codec.h"
#include "platform/media/texture.h"
#include "platform/render/render.h"
#include "reward/core/frame_const.h"
#include "reward/ingame/block_bank.h"
#include "reward/ingame/block_collect.h"
#include "reward/ingame/block_miner.h"
#include "reward/ingame/block_scatter.h"
#include "reward/ingame/collection_album.h"
#include "reward/ingame/ingame_const.h"
#include "reward/ingame/panel_collection.h"
#include "reward/ingame/panel_redeem.h"
#include "reward/ingame/panel_scatter.h"

namespace {

bool PanelShown(std::string_view name) {
  game::PanelNode& n = game::PanelManager::GetPanel(name, false);
  return !game::PanelManager::IsEmptyNode(n) && n.activeSelf();
}

void Keep(const char* env) {
  platform::Texture shot;
  ASSERT_TRUE(platform::Renderer::Backend().Screenshot(shot));
  if (const char* keep = std::getenv(env)) platform::SavePng(shot, keep);
}

TEST(RewardBlocksStartup, TheBlocksWorkOnTheRunningGameScreen) {
  testsupport::ScopedTempDir data;
  apptest::GameSession session(540, 960, 7, data.path());
  ASSERT_TRUE(session.started);
  game::PlayerData& pd = game::PlayerData::I();
  pd.SetCurLevel(4);
  pd.SetCollIdx(54);
  pd.SetCollIdxNext(55);
  ASSERT_TRUE(session.PlayFromMain(3, 0));
  session.engine.Step(60);

  // The scatter is offered at level 4 and its tap opens the pick.
  ASSERT_TRUE(reward::BlockScatter::Instance().Bound());
  platform::GameObject* scatter = reward::BlockScatter::Instance().Node()->Obj();
  ASSERT_TRUE(scatter->activeInHierarchy());
  Keep("BG_BLOCKS_SHOT");
  scatter->GetComponent<platform::Button>()->onClick.Invoke();
  session.engine.Step(10);
  EXPECT_TRUE(PanelShown(reward::PanelScatter::kPanelName));
  Keep("BG_SCATTER_SHOT");
  EXPECT_EQ(pd.ScatterLastLv(), 4);
  game::PanelManager::ClosePanel(reward::PanelScatter::kPanelName, true);
  session.engine.Step(30);

  // The next pop drops an item.
  ASSERT_TRUE(session.StepUntil(&apptest::GameSession::ReadyForTap, 600));
  auto groups = apptest::GameSession::Groups();
  ASSERT_FALSE(groups.empty());
  apptest::GameSession::Tap(*groups.front().front());
  ASSERT_TRUE(session.StepUntil([] { return PanelShown(reward::BlockCollect::kItemPopup); }, 120));
  session.engine.Step(30);
  Keep("BG_COLLECT_SHOT");
  EXPECT_EQ(reward::CollectionAlbum::totalCount(), 1);
  ASSERT_TRUE(session.StepUntil([] { return !reward::BlockCollect::Instance().Collecting(); }, 300));
  session.engine.Step(60);
  // Each bubble of the group is a pop: the pops went on to the miner and bank once the item was in.
  const int pops = reward::BlockMiner::Instance().WinCount();
  EXPECT_GE(pops, 1);
  EXPECT_EQ(pd.MyGold(), 400 * pops);

  // The collect block opens the album with the item just collected.
  reward::BlockCollect::Instance().Node()->Obj()->GetComponent<platform::Button>()->onClick.Invoke();
  session.engine.Step(10);
  ASSERT_TRUE(PanelShown(reward::PanelCollection::kPanelName));
  Keep("BG_COLLECTION_SHOT");
  game::PanelManager::ClosePanel(reward::PanelCollection::kPanelName, false);
  session.engine.Step(10);

  // A bank claim pays the bank and its first box.
  session.engine.Step(60 * 3);
  const float before = pd.Gold();
  const int bank = pd.MyGold();
  reward::BlockBank::Instance().OnClaim();
  session.engine.Step(60 * 10);
  EXPECT_EQ(pd.Gold(), before + static_cast<float>(bank + 10000));
  EXPECT_EQ(reward::BlockBank::Instance().ClaimsToday(), 1);

  // The custom-gold button opens the redeem panel; tier 0 is out of reach.
  reward::FrameConst::loginInfo.emplace();
  reward::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 1;
  pd.SetGold(1999999);
  platform::Transform* customT = game::UIGame::I()->transform().Find("CustomGoldBtn");
  ASSERT_NE(customT, nullptr);
  platform::Button* custom = customT->gameObject().GetComponent<platform::Button>();
  ASSERT_NE(custom, nullptr);
  custom->onClick.Invoke();
  session.engine.Step(10);
  ASSERT_TRUE(PanelShown(reward::ingame::kRedeemPanelName));
  game::PanelNode& redeem = game::PanelManager::GetPanel(reward::ingame::kRedeemPanelName, false);
  EXPECT_TRUE(
      reward::PanelRedeem::TierItem(redeem, 0).Find(reward::PanelRedeem::kNotEnough).Target()->activeSelf());
  Keep("BG_REDEEM_SHOT");
  reward::FrameConst::loginInfo.reset();

  // The settings store holds what the blocks keep.
  platform::Settings& s = platform::Settings::Current();
  for (std::string_view key : {game::PlayerData::kMyGoldKey, game::PlayerData::kCollectionsKey,
                               game::PlayerData::kDailyListKey, game::PlayerData::kGoldKey})
    EXPECT_TRUE(s.HasKey(key)) << key;
  EXPECT_EQ(pd.GetDailyList(reward::BlockBank::kBankPopup, 0), 1);
}

}  // namespace
