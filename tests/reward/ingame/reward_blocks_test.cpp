// The bank, scatter and collect blocks and their panels on a game screen built from the shipped
// block templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "blocks_fixture.h"
#include "frame/count_down.h"
#include "frame/game_clock.h"
#include "frame/lattix/message_bus.h"
#include "game/board/bubble_types.h"
#include "game/ports.h"
#include "platform/core/process_state.h"
#include "platform/data/date_time.h"
#include "platform/data/settings.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/ports.h"
#include "reward/ingame/block_bank.h"
#include "reward/ingame/block_collect.h"
#include "reward/ingame/block_scatter.h"
#include "reward/ingame/collection_album.h"
#include "reward/ingame/daily_counter.h"
#include "reward/ingame/ingame_const.h"
#include "reward/ingame/panel_collection.h"
#include "reward/ingame/panel_scatter.h"
#include "reward/ingame/view_manager.h"
#include "support/scoped_env.h"

namespace {

using blockstest::BlocksTest;
using reward::BlockBank;
using reward::BlockCollect;
using reward::BlockScatter;
using reward::CollectionAlbum;
using reward::PanelCollection;
using reward::PanelScatter;

class RewardBlocksTest : public BlocksTest {
 protected:
  RewardBlocksTest() {
    reward::ports::ExtendsModelShow(reward::ExtendsSceneType::NewLuckyWheel)
        .Set([this](std::shared_ptr<reward::SDKViewLifeListener>) { ++wheels; });
  }

  // Gives the three blocks the same set of children, under the names by which they are looked up.
  // They must exist before the blocks bind to the screen.
  void AddBlocks(platform::GameObject* blocks) override {
    for (std::string_view name : {reward::ViewManager::kBankPath, reward::ViewManager::kScatterPath,
                                  reward::ViewManager::kCollectPath}) {
      platform::GameObject* b = Child(blocks, std::string(name));
      b->AddComponent<platform::Image>();
      b->AddComponent<platform::Button>();
      Child(b, "Fill")->AddComponent<platform::Image>();
      Child(b, "CD")->AddComponent<platform::Text>();
      Child(b, "Full", false);
      Child(b, "Marker");
      Child(b, "Count")->AddComponent<platform::Text>();
    }
  }
  // Frames with the countdowns driven, as the game screen's frame drives them.
  void Seconds(float s) {
    // Runs at 60 frames a second and rounds to the nearest frame, so a product just under a whole
    // number does not lose one: 0.15 s is 9 frames. Each frame is stepped before the countdowns
    // move.
    for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) {
      Step();
      frame::CountDownManager::Update(1.0f / 60);
    }
  }
  static void Click(platform::GameObject* go) { go->GetComponent<platform::Button>()->onClick.Invoke(); }
  // Requires the block to exist, since the result of Find is dereferenced unchecked. BlockShown
  // accepts a missing block and reports it as hidden.
  static platform::GameObject* BlockObj(std::string_view path) {
    return &reward::ViewManager::Instance()->BlockRoot()->transform().Find(path)->gameObject();
  }
  static bool BlockShown(std::string_view path) {
    platform::Transform* t = reward::ViewManager::Instance()->BlockRoot()->transform().Find(path);
    return t && t->gameObject().activeSelf();
  }
  static void Notify(std::string_view key, int times = 1) {
    for (int i = 0; i < times; ++i) frame::NamedMessageBus::Notify(key);
  }

  int wheels = 0;
};

// --- bank ---

TEST_F(RewardBlocksTest, BankFillsFourHundredAPopUpToItsCapacity) {
  // 300 below the capacity, so a full pop of 400 would reach 15100 and has to be cut to 15000.
  Data().SetMyGold(14700);
  MakeScreen();
  ASSERT_TRUE(BlockBank::Instance().Bound());
  EXPECT_FALSE(BlockBank::Instance().Node()->Find("Full").Target()->activeSelf());
  Notify(game::kBankPopMessage);
  EXPECT_EQ(Data().MyGold(), 15000);
  Notify(game::kBankPopMessage);
  EXPECT_EQ(Data().MyGold(), 15000);
  EXPECT_TRUE(BlockBank::Instance().Node()->Find("Full").Target()->activeSelf());
  Data().SetMyGold(0);
  // 37 pops of 400 make 14800. The 38th would make 15200 and is cut to the capacity as well.
  Notify(game::kBankPopMessage, 37);
  EXPECT_EQ(Data().MyGold(), 14800);
  Notify(game::kBankPopMessage);
  EXPECT_EQ(Data().MyGold(), 15000) << "full after 38 pops";
}

// The first claim goes through the pop-up and its video and checks each stage of the payout. The
// later ones call OnClaim directly and compare totals, since the order has been proved by then.
TEST_F(RewardBlocksTest, FiveClaimsOfADayPayTheBankAndTheShrinkingBoxes) {
  MakeScreen();
  const float gold0 = Data().Gold();
  Data().SetMyGold(15000);
  Click(BlockObj(reward::ViewManager::kBankPath));
  Step();
  ASSERT_TRUE(Shown(BlockBank::kBankPopup));
  Tap(BlockBank::kBankPopup, BlockBank::kVideoButton);
  Step();
  EXPECT_FALSE(Shown(BlockBank::kBankPopup));
  EXPECT_FALSE(BlockShown(reward::ViewManager::kBankPath));
  // The payout has two parts. The bank's 15000 lands within two seconds, and the box pop-up
  // follows, pays its own 10000 after closing and leaves the cooldown running.
  Seconds(2);
  EXPECT_EQ(Data().Gold(), gold0 + 15000) << "the bank arrives first";
  EXPECT_EQ(Data().MyGold(), 0);
  Seconds(1);
  EXPECT_TRUE(Shown(BlockBank::kBoxPopup));
  Seconds(3.4f);
  EXPECT_FALSE(Shown(BlockBank::kBoxPopup));
  Seconds(2);
  EXPECT_EQ(Data().Gold(), gold0 + 15000 + 10000);
  EXPECT_EQ(BlockBank::Instance().ClaimsToday(), 1);
  EXPECT_TRUE(BlockBank::Instance().CoolDown()->IsRunning());
  Seconds(41);
  EXPECT_TRUE(BlockShown(reward::ViewManager::kBankPath)) << "back after the 40 s cooldown";

  // Boxes two to four of the day. The bank was emptied by the first claim and no pops follow, so
  // the gained gold is the box alone.
  const std::vector<int> boxes = {8000, 6000, 5000};
  for (int box : boxes) {
    const float before = Data().Gold();
    BlockBank::Instance().OnClaim();
    Seconds(7);
    EXPECT_EQ(Data().Gold(), before + static_cast<float>(box));
    // Outlasts the 40 s cooldown, so the next claim starts with the block available again.
    Seconds(41);
  }
  EXPECT_EQ(BlockBank::Instance().ClaimsToday(), 4);
  const float before = Data().Gold();
  BlockBank::Instance().OnClaim();
  Seconds(7);
  // The fifth box has no fixed amount, so its range is checked: 2000 to 3000, both ends included.
  EXPECT_GE(Data().Gold(), before + 2000);
  EXPECT_LE(Data().Gold(), before + 3000);
  // True although the bank holds no gold: it tells that the day's claims are used up, not that the
  // capacity is reached.
  EXPECT_TRUE(BlockBank::Instance().IsFull());
  Seconds(41);
  EXPECT_FALSE(BlockShown(reward::ViewManager::kBankPath)) << "the fifth claim ends the day";
  Notify(game::kBankPopMessage);
  EXPECT_EQ(Data().MyGold(), 0) << "nor does it fill for the rest of the run";
  // A rebuilt screen of the same day keeps it hidden.
  MakeScreen();
  EXPECT_FALSE(BlockShown(reward::ViewManager::kBankPath));
}

TEST_F(RewardBlocksTest, ClosingTheBankOpensTheWheelAndClaimsNothing) {
  MakeScreen();
  Data().SetMyGold(4000);
  Click(BlockObj(reward::ViewManager::kBankPath));
  Step();
  Tap(BlockBank::kBankPopup, game::PanelNode::kClosePath);
  // Long enough for a claim to have paid out, since the bank's gold would arrive within two
  // seconds. An unchanged balance therefore shows that closing claimed nothing.
  Seconds(5);
  EXPECT_EQ(wheels, 1);
  EXPECT_EQ(Data().MyGold(), 4000);
  EXPECT_EQ(BlockBank::Instance().ClaimsToday(), 0);
}

TEST_F(RewardBlocksTest, TheCooldownDrawsOnARebuiltScreen) {
  MakeScreen();
  // Starts the cooldown with an empty bank, with no need of the pop-up or the video.
  BlockBank::Instance().OnClaim();
  Seconds(5);
  MakeScreen();
  // Fetched after the second MakeScreen, because the earlier image belongs to the replaced screen.
  auto* fill = BlockBank::Instance().Node()->Find("Fill").GetComponent<platform::Image>();
  Seconds(10);
  // About 15 of the 40 seconds have passed at most, so at least 25/40, or 0.625, should be left.
  // An image that filled up with time would stand near 0.375 and fail.
  EXPECT_GT(fill->fillAmount, 0.5f) << "the running cooldown fills the new screen's image";
  EXPECT_LT(fill->fillAmount, 1.0f);
}

// The day's claims come from the store, counted on the game clock's UTC+8 day.
TEST_F(RewardBlocksTest, AFifthClaimStoredTodayKeepsTheBankAwayUntilTheNextDay) {
  // A local zone far from UTC+8 shows up any use of local time: 15:59 UTC is 10:59 here, so the
  // local day does not change during the test.
  testsupport::ScopedTz tz{"EST5EDT"};
  double realtime = 0;
  frame::GameClock::SetRealtimeCounter([&realtime] { return realtime; });
  const platform::DateTime evening(2026, 3, 1, 15, 59, 0, 0, platform::DateTimeKind::Utc);
  frame::GameClock::SetServerTime(evening.ToUnixMilliseconds());
  // Written after the clock is set, so that the five claims belong to the game day that ends at
  // 16:00 UTC.
  reward::DailyCounter(std::string(BlockBank::kBankPopup)).Set(5);
  MakeScreen();
  EXPECT_FALSE(BlockShown(reward::ViewManager::kBankPath));
  // A fifth claim made in the same run stops the filling, as the earlier test shows. One read back
  // from the store hides the block but lets the gold grow.
  Notify(game::kBankPopMessage);
  EXPECT_EQ(Data().MyGold(), 400) << "a hidden bank still fills";
  // The realtime counter carries the server time forward: 15:59:00 plus 61 s is 16:00:01 UTC, one
  // second into the next day at UTC+8.
  realtime = 61;  // past 16:00 UTC: a new day at UTC+8
  MakeScreen();
  EXPECT_TRUE(BlockShown(reward::ViewManager::kBankPath));
  EXPECT_EQ(BlockBank::Instance().ClaimsToday(), 0);
  // The counter refers to a local variable, so it must be removed before the test returns.
  frame::GameClock::SetRealtimeCounter(nullptr);
}

// --- scatter ---

TEST_F(RewardBlocksTest, ScatterShowsAtEveryThirdLevelFromFourOncePerLevel) {
  struct Case {
    int level, last;
    bool shown;
  };
  // Levels 4, 7, 10 and 13 qualify. Level 1 fits the step of three but lies before the start, and
  // a level equal to the last one used is refused: 7 after 7 fails, 13 after 12 passes.
  const std::vector<Case> cases = {{1, 0, false},  {3, 0, false},  {4, 0, true},  {5, 0, false},
                                   {6, 0, false},  {7, 0, true},   {7, 7, false}, {10, 7, true},
                                   {13, 12, true}, {13, 13, false}};
  for (const Case& c : cases) {
    Data().SetScatterLastLv(c.last);
    EXPECT_EQ(BlockScatter::Qualifies(c.level), c.shown) << c.level << " after " << c.last;
  }
  Data().SetScatterLastLv(0);
  Data().SetCurLevel(4);
  MakeScreen();
  EXPECT_TRUE(BlockShown(reward::ViewManager::kScatterPath));
  Click(BlockObj(reward::ViewManager::kScatterPath));
  Step();
  EXPECT_FALSE(BlockShown(reward::ViewManager::kScatterPath));
  // The click stores the level, which is what keeps the block from returning at level 4.
  EXPECT_EQ(Data().ScatterLastLv(), 4);
  EXPECT_TRUE(Shown(PanelScatter::kPanelName));
  // Changing the level is enough to update the block; the screen is not made again.
  Data().SetCurLevel(5);
  EXPECT_FALSE(BlockShown(reward::ViewManager::kScatterPath));
  Data().SetCurLevel(7);
  EXPECT_TRUE(BlockShown(reward::ViewManager::kScatterPath));
}

TEST_F(RewardBlocksTest, TheScatterGuideTakesTheMarkerOfAVisibleBlockOnly) {
  Data().SetCurLevel(4);
  MakeScreen();
  platform::GameObject* marker = BlockScatter::Instance().Node()->Find(BlockScatter::kMarker).Target();
  ASSERT_TRUE(marker->activeSelf());
  frame::NamedMessageBus::Notify(reward::ingame::kScatterGuideMessage);
  EXPECT_FALSE(marker->activeSelf());
  // The marker is switched on again before the click hides its block. The last check needs
  // activeSelf, because a child of a hidden block is never active in the hierarchy.
  marker->SetActive(true);
  Click(BlockObj(reward::ViewManager::kScatterPath));
  frame::NamedMessageBus::Notify(reward::ingame::kScatterGuideMessage);
  EXPECT_TRUE(marker->activeSelf()) << "a hidden block ignores the guide";
}

TEST_F(RewardBlocksTest, ThreeKeysThenAVideoForThreeMoreAndTheWinIsPaidOnce) {
  Data().SetCurLevel(4);
  MakeScreen();
  const float gold0 = Data().Gold();
  Click(BlockObj(reward::ViewManager::kScatterPath));
  Step();
  PanelScatter& p = *PanelScatter::Instance();
  std::vector<int> prizes(p.Prizes().begin(), p.Prizes().end());
  // The prizes are shuffled, so both lists are compared without regard to order: each configured
  // reward must appear as often as it is configured.
  std::vector<int> sorted = prizes;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, std::vector<int>(reward::GameConfig::scatterRewards.begin(),
                                     reward::GameConfig::scatterRewards.end()));
  EXPECT_EQ(p.Keys(), 3);
  p.Pick(0);
  p.Pick(1);  // during the first pick's flight: ignored
  Seconds(0.15f);
  EXPECT_EQ(p.Keys(), 3);
  Seconds(0.1f);
  EXPECT_EQ(p.Keys(), 2) << "the counter drops 0.2 s after the tap";
  // Together with the 0.25 s above this makes 0.85 s since the first tap, after which the next
  // pick is accepted.
  Seconds(0.6f);
  p.Pick(1);
  Seconds(0.85f);
  p.Pick(2);
  Seconds(1);
  EXPECT_EQ(p.Keys(), 0);
  EXPECT_EQ(p.WinCoins(), prizes[0] + prizes[1] + prizes[2]);
  ASSERT_TRUE(Shown(PanelScatter::kEndPanel));
  Tap(PanelScatter::kEndPanel, PanelScatter::kVideoButton);
  // The video tops up the keys in the same game. The win so far stays, so the total below covers
  // the first six cells, not just the last three.
  Seconds(0.6f);
  EXPECT_FALSE(Shown(PanelScatter::kEndPanel));
  EXPECT_EQ(p.Keys(), 3) << "refilled after the 0.5 s fly-in";
  for (int i = 3; i < 6; ++i) {
    p.Pick(i);
    Seconds(0.9f);
  }
  Seconds(0.5f);
  const int six = std::accumulate(prizes.begin(), prizes.begin() + 6, 0);
  EXPECT_EQ(p.WinCoins(), six);
  // The sum depends on the shuffle, so it is held between bounds instead of being compared with a
  // fixed number.
  EXPECT_GE(six, 39000);
  EXPECT_LE(six, 63000);
  ASSERT_TRUE(Shown(PanelScatter::kEndPanel));
  // The extra keys are offered once: the second end panel comes without its video button.
  EXPECT_FALSE(game::PanelManager::GetPanel(PanelScatter::kEndPanel, false)
                   .Find(PanelScatter::kVideoButton)
                   .Target()
                   ->activeSelf());
  Tap(PanelScatter::kEndPanel, "BtnCancel");
  Seconds(3);
  EXPECT_FALSE(Shown(PanelScatter::kPanelName));
  EXPECT_EQ(Data().Gold(), gold0 + static_cast<float>(six)) << "credited once, on cancel and hide";
}

// One pick of three leaves two keys, so the end panel has not come up and closing has to pay the
// win by itself.
TEST_F(RewardBlocksTest, HidingTheScatterMidTurnCreditsTheRevealedPrizesOnce) {
  Data().SetCurLevel(4);
  MakeScreen();
  const float gold0 = Data().Gold();
  Click(BlockObj(reward::ViewManager::kScatterPath));
  Step();
  PanelScatter& p = *PanelScatter::Instance();
  p.Pick(4);
  Seconds(1);
  const int won = p.WinCoins();
  EXPECT_EQ(won, p.Prizes()[4]);
  EXPECT_EQ(Data().GetCommonList(PanelScatter::kPanelName, 0), 1) << "the first pick ends the guide";
  game::PanelManager::ClosePanel(PanelScatter::kPanelName, true);
  Seconds(2);
  EXPECT_EQ(Data().Gold(), gold0 + static_cast<float>(won));
  // A direct second claim must add nothing, whatever route made the first one.
  p.claimCoins();
  Seconds(2);
  EXPECT_EQ(Data().Gold(), gold0 + static_cast<float>(won));
}

// --- collect ---

// A run of the album over one store; each launch is a fresh process state.
class AlbumTest : public ::testing::Test {
 protected:
  // ResetAll comes first, since the lines after it set up the state of the new process. The random
  // source is the fixture's own, so a test can script it after the launch. The stored text
  // replaces whatever list the settings file held.
  void Launch(const std::string& stored, bool audit = false) {
    platform::ProcessState::ResetAll();
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir.path() / "settings.db"));
    platform::Random::SetCurrent(rng);
    reward::FrameConst::loginInfo.emplace();
    reward::FrameConst::loginInfo->configDto.gameScenesMap.Balance = audit ? 0 : 1;
    game::PlayerData::I().SetCollections(stored);
  }
  // Runs before the members are destroyed, so the settings are let go of before their directory is
  // removed.
  ~AlbumTest() override {
    reward::FrameConst::loginInfo.reset();
    platform::Settings::SetCurrent(nullptr);
    platform::Random::SetCurrent(nullptr);
  }

  testsupport::ScopedTempDir dir;
  testsupport::FreshProcessState fresh;
  std::shared_ptr<blockstest::ScriptedRandom> rng = std::make_shared<blockstest::ScriptedRandom>();
};

TEST_F(AlbumTest, TheDrawNeverCompletesTheAlbum) {
  struct Case {
    std::string stored;
    int roll;  // the draw's k, 1-27
    bool audit;
    int want;
  };
  // With 21 different items a 22nd may still be drawn, but with 22 a new one is refused as -1,
  // while a repeat such as 3 is allowed. The special items are limited by copies: an eighth 101 is
  // allowed, a ninth is not, and the limit of 101 does not block 102.
  std::string owned21;
  for (int i = 1; i <= 21; ++i) owned21 += "," + std::to_string(i);
  const std::string owned22 = owned21 + ",22";
  std::string special7;
  for (int i = 0; i < 7; ++i) special7 += ",101";
  const std::string special8 = special7 + ",101";
  const std::vector<Case> cases = {
      {"", 5, false, 5},          {owned21, 23, false, 23},  {owned22, 23, false, -1},
      {owned22, 3, false, 3},     {"", 25, false, 101},      {"", 27, true, -1},
      {special7, 25, false, 101}, {special8, 25, false, -1}, {special8, 26, false, 102},
  };
  for (const Case& c : cases) {
    Launch(c.stored, c.audit);
    // Aims at the middle of the roll's share of the range, so rounding cannot tip it into a
    // neighbour: roll 5 gives 4.5/27, about 0.167.
    rng->fractions = {(c.roll - 0.5) / 27.0};
    EXPECT_EQ(CollectionAlbum::GetNextItemIdx(), c.want) << c.stored << " k=" << c.roll;
  }
}

TEST_F(AlbumTest, TheStoredListIsReadBackAndDamagedPartsAreSkipped) {
  Launch("");
  CollectionAlbum::Add(5);
  CollectionAlbum::Add(101);
  EXPECT_EQ(game::PlayerData::I().Collections(), ",5,101");
  // Copied because Launch resets the player data this text comes from.
  const std::string kept = game::PlayerData::I().Collections();
  for (auto [text, total, five] :
       std::vector<std::tuple<std::string, int, int>>{{"", 0, 0}, {kept, 2, 1}, {",5,x,5,,7z,101", 3, 2}}) {
    // In the last text 5, 5 and 101 count, which gives 3. The empty part, x and 7z are dropped, so
    // 7z is not read as 7.
    Launch(text);
    EXPECT_EQ(CollectionAlbum::totalCount(), total) << text;
    EXPECT_EQ(CollectionAlbum::Count(5), five) << text;
  }
}

TEST_F(RewardBlocksTest, ItemsDropAtPop55AndEverySixtyAfterAndThePopWaitsForTheFlight) {
  MakeScreen();
  // Two pops before the drop: the first reaches 54 and gives nothing, the second reaches 55 and
  // gives the item. The next drop is then due at 55 + 60 = 115.
  Data().SetCollIdx(53);
  Notify(game::kCollectPopMessage);
  EXPECT_FALSE(game::ports::Collecting());
  rng->fractions = {(3 - 0.5) / 27.0};
  Notify(game::kCollectPopMessage);
  EXPECT_EQ(Data().CollIdx(), 55);
  EXPECT_EQ(Data().CollIdxNext(), 115);
  EXPECT_TRUE(game::ports::Collecting());
  EXPECT_TRUE(Shown(BlockCollect::kItemPopup));
  EXPECT_EQ(CollectionAlbum::Count(3), 1);
  Seconds(1.4f);
  EXPECT_TRUE(game::ports::Collecting());
  Seconds(1.7f);
  EXPECT_FALSE(game::ports::Collecting()) << "the wait ends when the item has flown in";
  EXPECT_FALSE(Shown(BlockCollect::kItemPopup));
  // 55 + 59 = 114, one pop short of the next item, so the board must not be held.
  Notify(game::kCollectPopMessage, 59);
  EXPECT_FALSE(game::ports::Collecting());
  EXPECT_EQ(Data().CollIdx(), 114);
}

TEST_F(RewardBlocksTest, ARefusedItemPopUpDoesNotHoldTheBoard) {
  MakeScreen();
  Data().SetCollIdx(54);
  // With the pop-up disabled no item flies in, so nothing would end the wait if the drop had
  // started it.
  game::PanelManager::DisablePanel(BlockCollect::kItemPopup);
  rng->fractions = {(3 - 0.5) / 27.0};
  Notify(game::kCollectPopMessage);
  EXPECT_FALSE(game::ports::Collecting());
  EXPECT_EQ(CollectionAlbum::Count(3), 1) << "the item still goes into the album";
}

TEST_F(RewardBlocksTest, TheCollectionPanelShowsCellsStepsAndOneHint) {
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += "," + std::to_string(i);
  // Thirteen parts but twelve different items, because 3 appears twice. The progress counts the
  // different ones, and the copies show on the item's cell.
  Data().SetCollections(twelve + ",3");
  Data().SetCollBoxList(1);
  MakeScreen();
  game::PanelManager::ShowPanel(PanelCollection::kPanelName);
  Step();
  game::PanelNode& n = game::PanelManager::GetPanel(PanelCollection::kPanelName, false);
  // Cells are numbered from 0: collCell2 holds item 3, and collCell12 holds item 13, which is not
  // owned.
  EXPECT_TRUE(n.Find("collCell2").Find("Owned").Target()->activeSelf());
  EXPECT_EQ(n.Find("collCell2").Find("Owned/Count").GetComponent<platform::Text>()->text(), "2");
  EXPECT_TRUE(n.Find("collCell12").Find("Locked").Target()->activeSelf());
  EXPECT_EQ(n.Find("Progress/Text").GetComponent<platform::Text>()->text(), "12/24");
  // Box 1 is marked as claimed above and cannot be pressed again. Twelve items open box 2 but not
  // box 3, and the single hint belongs to box 3, the next one to reach.
  EXPECT_TRUE(n.Find("Steps/Box1/Claimed").Target()->activeSelf());
  EXPECT_FALSE(n.Find("Steps/Box1").GetComponent<platform::Button>()->interactable());
  EXPECT_TRUE(n.Find("Steps/Box2").GetComponent<platform::Button>()->interactable());
  EXPECT_FALSE(n.Find("Steps/Box3").GetComponent<platform::Button>()->interactable());
  for (int h = 1; h <= 4; ++h)
    EXPECT_EQ(n.Find("Steps/Hint" + std::to_string(h)).Target()->activeSelf(), h == 3) << h;
}

TEST_F(RewardBlocksTest, ABoxPaysOnceWhateverTheTaps) {
  std::string six;
  for (int i = 1; i <= 6; ++i) six += "," + std::to_string(i);
  Data().SetCollections(six);
  MakeScreen();
  const float gold0 = Data().Gold();
  game::PanelManager::ShowPanel(PanelCollection::kPanelName);
  Step();
  PanelCollection& p = *PanelCollection::Instance();
  // Scripts a video watched to its end, reward included, so the box is allowed to pay.
  ads->events = {"loadShow", "rewardFinish", "close"};
  // The second tap comes before any frame has run, and the third after the payout. Neither may add
  // another 300000.
  p.OnBoxClick(1);
  p.OnBoxClick(1);
  Seconds(3);
  p.OnBoxClick(1);
  Seconds(3);
  EXPECT_EQ(Data().Gold(), gold0 + 300000);
  EXPECT_EQ(Data().GetCollBoxList(std::int64_t{1}, 0), 1);
}

}  // namespace
