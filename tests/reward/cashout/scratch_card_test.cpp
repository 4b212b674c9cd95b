/*
 * Drives the scratch card screen through whole plays: open it, watch an advertisement to unlock
 * the front card, scratch it, get paid, move to the next card. The helpers open the screen through
 * the model or straight through the view manager, and the tests call Unlock before Reveal because
 * a card starts out locked. State that outlives one screen sits in the ScratchCardModel singleton
 * and in the list of advertisement answers, so the tests that loop over cases destroy the screen
 * after each round. Other tests check the grid layout, the card change and the shipped pictures on
 * their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "minigames_fixture.h"
#include "platform/anim/animation.h"
#include "platform/data/random.h"
#include "platform/media/texture.h"
#include "reward/cashout/card_layout.h"
#include "reward/cashout/erase_mask.h"
#include "reward/cashout/qn_scratcher_view.h"
#include "reward/cashout/scratch_card_model.h"
#include "reward/cashout/scratcher_card.h"
#include "reward/cashout/settlement_model.h"

namespace {

using reward::SceneType;
using reward::cashout::CardLayout;
using reward::cashout::EraseMask;
using reward::cashout::QnScratcherView;
using reward::cashout::ScratchCardModel;
using reward::cashout::ScratcherCard;

class ScratchCardTest : public minigametest::MiniGamesTest {
 protected:
  // Opens the screen the way the game does, through the pacing row and the model's Show. The
  // claimed level is set before Show, because the number of cards left depends on it. A limit of
  // -1 means that side sets no limit.
  QnScratcherView* Open(int perRound = 1, int perDay = -1, int claimed = 0) {
    Pacing("LuckyScratch", perRound, perDay);
    ScratchCardModel::Instance().SetCurrentLevel(claimed);
    ScratchCardModel::Instance().Show(Listener("scratch"));
    Answered();
    return ViewOf<QnScratcherView>(SceneType::ScratchCard);
  }
  // The screen opened by the view manager over a pacing row a test sets.
  QnScratcherView* OpenDirectly(int perRound, int perDay, int claimed) {
    // The row goes straight into the model, so neither Pacing nor Show runs and the limits reach
    // the screen exactly as given.
    reward::QnGameSceneConfig row;
    row.levelMaxPerRound = perRound;
    row.levelMaxPerDay = perDay;
    ScratchCardModel::Instance().sceneConfig = row;
    ScratchCardModel::Instance().SetCurrentLevel(claimed);
    Manager().ShowView(SceneType::ScratchCard);
    Step(2);
    return ViewOf<QnScratcherView>(SceneType::ScratchCard);
  }
  // The front card changes when cards swap, so call this again after a swap instead of keeping the
  // pointer.
  EraseMask* FrontCover(QnScratcherView* view) { return view->currentCard->scratchers.Get(); }
  // Plays the unlock advertisement out with a reward.
  void Unlock(QnScratcherView* view) {
    // Answers of earlier plays stay in the list, so its old size is the index of the play this
    // click starts. That lets a test unlock several cards in one opening.
    const std::size_t before = ads->answers.size();
    Click(SceneType::ScratchCard, "Panel/LockView/VideoBtn");
    ASSERT_EQ(ads->answers.size(), before + 1);
    Answer(before, {"loadShow", "rewardFinish", "close"});
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    ASSERT_FALSE(FrontCover(view)->isLock);
  }
  // Scratches the front card until it reveals.
  void Reveal(QnScratcherView* view) {
    EraseMask* cover = FrontCover(view);
    // The first touch starts the erase; raising colorA to its maximum then stands in for the
    // strokes that would clear the cover. The quarter second gives the screen frames in which to
    // notice it.
    cover->CheckLocalPoint({0, 0});
    cover->colorA = cover->maxColorA;
    Seconds(0.25);
    ASSERT_TRUE(cover->isEndEraser);
  }
};

TEST_F(ScratchCardTest, TheCounterTakesTheSmallerOfTheRoundAndWhatIsLeftOfTheDay) {
  struct Case {
    int perRound, perDay, claimed;
    const char* shown;
  };
  // Row by row: no limit at all shows 999; a round of 3 with 5 - 4 = 1 left of the day shows 1; a
  // round of 5 with 2 left of the day shows 2; a round of 1 with no daily limit shows 1.
  for (const Case& c :
       std::vector<Case>{{-1, -1, 0, "999"}, {3, 5, 4, "1"}, {5, 2, 0, "2"}, {1, -1, 0, "1"}}) {
    QnScratcherView* view = OpenDirectly(c.perRound, c.perDay, c.claimed);
    ASSERT_NE(view, nullptr) << c.perRound << "/" << c.perDay;
    EXPECT_EQ(TextIn(SceneType::ScratchCard, "Panel/CardsLeft"), c.shown) << c.perRound << "/" << c.perDay;
    EXPECT_TRUE(ActiveAt(SceneType::ScratchCard, "Panel/LockView/VideoBtn"));
    EXPECT_EQ(TextIn(SceneType::ScratchCard, "Panel/LockView/Tips"), Text(QnScratcherView::kUnlockTipsKey));
    EXPECT_TRUE(FrontCover(view)->isLock);
    // The screen has to go before the next row, so that the next limits are read by a new opening.
    Manager().DestroyView(SceneType::ScratchCard);
    Step(2);
  }
}

TEST_F(ScratchCardTest, OnlyARewardedAdvertisementUnlocksTheCard) {
  struct Case {
    std::vector<std::string> events;
    bool unlocked;
    std::vector<std::string> reported;
  };
  // Either rewardFinish or playFinish before the close earns the unlock. A failed load reports
  // "locked", while a failed show or an early close reports nothing at all.
  const std::vector<Case> cases{
      {{"loadShow", "rewardFinish", "close"}, true, {"unlocked"}},
      {{"loadShow", "playFinish", "close"}, true, {"unlocked"}},
      {{"loadFail"}, false, {"locked"}},
      {{"loadShow", "willShowFail"}, false, {}},
      {{"loadShow", "close"}, false, {}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Reports are read back from the trace, so it must hold this round's lines only. The
    // advertisement answers are not cleared, which is why round i answers play i.
    trace.clear();
    QnScratcherView* view = Open();
    ASSERT_NE(view, nullptr);
    Click(SceneType::ScratchCard, "Panel/LockView/VideoBtn");
    EXPECT_TRUE(view->isLockView);
    // While the advertisement runs the close and video buttons do nothing.
    Click(SceneType::ScratchCard, "Panel/CloseBtn");
    Click(SceneType::ScratchCard, "Panel/LockView/VideoBtn");
    // One new play per round proves that the second click on the video button started none.
    ASSERT_EQ(ads->answers.size(), i + 1);
    Answer(i, c.events);
    EXPECT_FALSE(view->isLockView) << i;
    EXPECT_EQ(!FrontCover(view)->isLock, c.unlocked) << i;
    // Unlocking hides the close button together with the lock panel; after a failed advertisement
    // both are there again, so the player can retry or leave.
    EXPECT_EQ(ActiveAt(SceneType::ScratchCard, "Panel/CloseBtn"), !c.unlocked) << i;
    EXPECT_EQ(ActiveAt(SceneType::ScratchCard, "Panel/LockView"), !c.unlocked) << i;
    EXPECT_EQ(ReportValues(std::string(QnScratcherView::kButtonClickEvent), "unlock"), c.reported) << i;
    Manager().DestroyView(SceneType::ScratchCard);
    Step(2);
  }
}

TEST_F(ScratchCardTest, ARevealedCardFlashesItsWinnersThenPaysAndTheOpeningClosesAfterItsLastCard) {
  // The round allows 5 cards but the day only 2, so this opening ends after its second card.
  QnScratcherView* view = Open(5, 2, 0);
  ASSERT_NE(view, nullptr);
  Unlock(view);
  Reveal(view);
  EXPECT_TRUE(view->isLockView);
  EXPECT_FALSE(FrontCover(view)->gameObject().activeSelf());
  CardLayout* grid = view->currentCard->cardLayout.Get();
  int flashing = 0;
  for (const auto& item : grid->items) {
    const bool winner = item->cardId == grid->awardId;
    const bool playing = item->ani && item->ani->isPlaying();
    EXPECT_EQ(playing, winner);
    flashing += playing ? 1 : 0;
  }
  EXPECT_EQ(flashing, 3);
  // Together the two waits put the payout between 0.9 and 1.1 seconds after Reveal returns, which
  // leaves the winners time to flash.
  Seconds(0.9);
  EXPECT_EQ(Screen(reward::SceneCommonType::RewardView), nullptr);
  Seconds(0.2);
  Answered();
  // The reward path without an advertisement; the next card is laid out whole and locked.
  EXPECT_NE(Screen(reward::SceneCommonType::RewardView), nullptr);
  // The single play is the unlock itself; the payout added none.
  EXPECT_EQ(ads->plays.size(), 1u);
  EXPECT_EQ(ScratchCardModel::Instance().currentLevel(), 1);
  EXPECT_TRUE(FrontCover(view)->gameObject().activeSelf());
  EXPECT_TRUE(FrontCover(view)->isLock);
  // One of the day's two cards is claimed, so min(5, 2 - 1) = 1 is left.
  EXPECT_EQ(TextIn(SceneType::ScratchCard, "Panel/CardsLeft"), "1");
  EXPECT_TRUE(ActiveAt(SceneType::ScratchCard, "Panel/LockView/VideoBtn"));
  Manager().DestroyView(reward::SceneCommonType::RewardView);

  Unlock(view);
  Reveal(view);
  Seconds(1.1);
  Answered();
  EXPECT_EQ(View(SceneType::ScratchCard), nullptr);
  EXPECT_EQ(ads->plays, (std::vector<std::string>{"ScratchCard reward", "ScratchCard reward"}))
      << "the self-close plays no interstitial";
  EXPECT_EQ(ScratchCardModel::Instance().currentLevel(), 2);
  // Both of the day's cards are used up, so a new opening is refused and its listener gets OnFail.
  ScratchCardModel::Instance().Show(Listener("again"));
  Answered();
  EXPECT_NE(std::find(trace.begin(), trace.end(), "again OnFail scene unavailable"), trace.end());
}

TEST_F(ScratchCardTest, TheFingerGuideShowsAfterAnUnlockUntilTheFirstEraseEver) {
  // Three cards per round leave a second card to unlock after the first has been paid.
  QnScratcherView* view = Open(3, -1);
  ASSERT_NE(view, nullptr);
  Step(2);
  EXPECT_FALSE(ActiveAt(SceneType::ScratchCard, "GuideView"));
  Unlock(view);
  Step(2);
  EXPECT_TRUE(ActiveAt(SceneType::ScratchCard, "GuideView"));
  EXPECT_TRUE(ActiveAt(SceneType::ScratchCard, "GuideView/Hand"));
  // One touch is enough to hide the guide and to store the erase mark; the cover need not be
  // revealed.
  FrontCover(view)->CheckLocalPoint({0, 0});
  EXPECT_FALSE(ActiveAt(SceneType::ScratchCard, "GuideView"));
  EXPECT_TRUE(QnScratcherView::EraseStarted().Exists());
  EXPECT_EQ(ReportValues(std::string(QnScratcherView::kEraseStartEvent), "card_index"),
            std::vector<std::string>{"0"});
  Reveal(view);
  Seconds(1.1);
  Answered();
  // The stored mark, not the state of this card, now keeps the guide hidden on the second unlock.
  Unlock(view);
  Step(2);
  EXPECT_FALSE(ActiveAt(SceneType::ScratchCard, "GuideView"));
}

TEST_F(ScratchCardTest, EveryCardHasThreeWinnersAndSixDifferentOthersAndAnyCellMayWin) {
  // A fixed seed makes the 400 layouts the same on every run, so the coverage checks at the end
  // cannot pass or fail by chance.
  platform::Random::SetCurrent(std::make_shared<platform::Random>(26));
  platform::GameObject* go = platform::GameObject::Create("Grid");
  auto* grid = go->AddComponent<CardLayout>();
  std::set<int> winningCells;
  std::set<int> otherSymbols;
  for (int card = 0; card < 400; ++card) {
    // The award cycles through the symbols; with eight of them, card 10 awards symbol 2.
    const int award = card % CardLayout::kSymbols;
    grid->Layout(award);
    ASSERT_EQ(grid->cardDic.size(), 9u);
    std::set<int> cells;
    std::set<int> others;
    int winners = 0;
    for (const auto& [cell, symbol] : grid->cardDic) {
      cells.insert(cell);
      if (symbol == award) {
        ++winners;
        winningCells.insert(cell);
      } else {
        others.insert(symbol);
        otherSymbols.insert(symbol);
      }
    }
    EXPECT_EQ(cells.size(), 9u);
    EXPECT_EQ(winners, 3);
    // Three winners and six others fill the nine cells. Six distinct values mean that no losing
    // symbol appears twice, so only the award can make three of a kind.
    EXPECT_EQ(others.size(), 6u);
  }
  EXPECT_EQ(winningCells.size(), 9u);
  // As the award rotates, each of the eight symbols is also a loser on some cards.
  EXPECT_EQ(otherSymbols.size(), 8u);
  // The generator is shared state, so the seeded one must not stay installed for later tests.
  platform::Random::SetCurrent(nullptr);
}

TEST_F(ScratchCardTest, TheCardChangeMovesTheBackCardForwardAndCoversPastTheEighthWrap) {
  QnScratcherView* view = Open(-1, -1);
  ASSERT_NE(view, nullptr);
  ScratcherCard* first = view->currentCard.Get();
  ScratcherCard* second = view->nextCard.Get();
  // Setting the indices by hand skips the first plays and puts the change right before the wrap;
  // invoking closeCallback then starts it without a payout screen.
  view->curCardIndex = 6;
  view->nextCardIndex = 7;
  reward::cashout::SettlementModel::closeCallback.Invoke();
  EXPECT_TRUE(view->isLockView);
  // The two cards trade roles at once, while their movement still runs and input stays locked.
  EXPECT_EQ(view->currentCard.Get(), second);
  Seconds(1.1);
  EXPECT_FALSE(view->isLockView);
  EXPECT_EQ(view->curCardIndex, 7);
  EXPECT_EQ(view->nextCardIndex, 8);
  EXPECT_NEAR(second->transform().localScale().x, 1, 1e-3);
  EXPECT_NEAR(first->transform().localScale().x, QnScratcherView::kBackCardScale, 1e-3);
  // With no limits the counter starts from 999, so card index 7 leaves 992 and index 8 leaves 991.
  EXPECT_EQ(TextIn(SceneType::ScratchCard, "Panel/CardsLeft"), std::to_string(999 - 7));
  EXPECT_TRUE(second->scratchers->isLock);

  reward::cashout::SettlementModel::closeCallback.Invoke();
  Seconds(1.1);
  ScratcherCard* front = view->currentCard.Get();
  // The card number keeps counting up while award and cover wrap: card 8 takes symbol 8 % 8 = 0
  // and the first cover picture.
  EXPECT_EQ(front->cardId, 8);
  EXPECT_EQ(front->cardLayout->awardId, 0);
  EXPECT_EQ(front->scratchers->tex, front->cards[0]);
  EXPECT_EQ(TextIn(SceneType::ScratchCard, "Panel/CardsLeft"), std::to_string(999 - 8));
}

TEST_F(ScratchCardTest, TheShippedCoversAreEightOpaquePicturesOfOneSize) {
  QnScratcherView* view = Open();
  ASSERT_NE(view, nullptr);
  for (ScratcherCard* card : {view->currentCard.Get(), view->nextCard.Get()}) {
    ASSERT_EQ(card->cards.size(), 8u);
    for (const auto& picture : card->cards) {
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->Width(), card->cards[0]->Width());
      EXPECT_EQ(picture->Height(), card->cards[0]->Height());
      // The count of opaque pixels must equal the whole area, so a cover with even one transparent
      // pixel fails.
      EXPECT_EQ(reward::cashout::OpaquePixels(*picture), picture->Width() * picture->Height());
    }
    // There are eight symbol pictures but nine cells, as symbols repeat within a card.
    EXPECT_EQ(card->cardLayout->randomImages.size(), 8u);
    EXPECT_EQ(card->cardLayout->items.size(), 9u);
  }
  EXPECT_NE(View(SceneType::ScratchCard)->GetComponent<platform::GraphicRaycaster>(), nullptr);
}

}  // namespace
