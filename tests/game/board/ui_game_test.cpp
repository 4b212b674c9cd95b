/*
 * Plays the game screen through whole attempts on boards built in code, and at the end on the
 * shipped screen and effects. A screen wakes when MakeScreen activates it and starts its level on
 * the first Step, so most tests step once before they read its state. From there game time drives
 * everything: a periodic check ends the level, the end bonus flies as a popup, the result is
 * decided once no popup is left, and the win or revival screen opens two seconds later. Hooks set
 * by the fixture record what the screen asks of the reward layer.
 */
#include "game/board/ui_game.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "frame/delay_scheduler.h"
#include "frame/lattix/frame_message.h"
#include "frame/locale/localization.h"
#include "game/screens/flow_screens.h"
#include "game/screens/popup_restart.h"
#include "game/screens/screens_registry.h"
#include "platform/core/engine.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/platform.h"
#include "ui_game_fixture.h"

using game::Bubble;
using game::PopupPause;
using game::UIGame;
using game::UIMask;
using game::UINewLevel;
using game::UIRevival;
using game::UIWin;
using namespace platform;

namespace {

// Adds nothing to the fixture but a suite name, and keeps its default of linking the ads.
class UIGameScreenTest : public gametest::UIGameTest {};

TEST_F(UIGameScreenTest, AnAttemptStartsFromTheCommittedScoreAndTellsTheOthers) {
  gm->gameData.levelIndex = 3;
  gm->gameData.score = 500;
  // A leftover running score that differs from the committed 500, to show that the start
  // overwrites it.
  gm->gameData.curScore = 77;
  rewards.entrance = true;
  UIMask::Show();  // as the win screen leaves it
  GameObject* entry = nullptr;
  UIGame* s = MakeScreen([&](UIGame& screen, GameObject& r) {
    entry = GameObject::Create(std::string(UIGame::kAchievementEntryName), &screen.transform(), true);
    // Starts inactive, so only the screen itself can have switched it on.
    entry->SetActive(false);
    GameObject* balance = GameObject::Create("DiamondBtn", &screen.transform(), true);
    // The test never assigns mDiamondNum; the screen has to find this text by itself when it
    // wakes.
    GameObject::Create("DiamondNum", &balance->transform(), true)->AddComponent<Text>();
    Apart(r, 3);
  });
  // Made: the achievement entry follows its feature switch, the glue sees the screen.
  EXPECT_TRUE(entry->activeSelf());
  EXPECT_EQ(rewards.asked, (std::vector<std::int32_t>{UIGame::kAchievementSceneType}));
  EXPECT_EQ(glue.inits, (std::vector<const Transform*>{&s->transform()}));
  EXPECT_NE(s->mDiamondNum.Get(), nullptr);
  EXPECT_TRUE(Showing<UIMask>());
  // Waking alone neither opens the intro nor takes the mask down; both belong to the start in the
  // next frame.
  EXPECT_EQ(UINewLevel::I(), nullptr);

  Step();
  const float start = Time::time();
  EXPECT_EQ(s->name(), UIGame::kObjectName);
  // Started: the mask goes and the intro names the level and its goal.
  EXPECT_FALSE(Showing<UIMask>());
  ASSERT_TRUE(Showing<UINewLevel>());
  // The index counts from 0 and the shown level from 1, so index 3 reads as level 4.
  EXPECT_EQ(UINewLevel::I()->level->text(), "4");
  EXPECT_EQ(UINewLevel::I()->score->text(), "400");
  EXPECT_EQ(rewards.views, 1);
  EXPECT_EQ(rewards.btnShown, 1);
  EXPECT_EQ(gm->gameData.curScore, 500);
  EXPECT_EQ(s->scoreText->text(), "500");
  EXPECT_EQ(s->lv->text(), frame::Localization::t(UIGame::kLevelKey, "4"));
  EXPECT_EQ(s->goalNum->text(), "400");
  EXPECT_EQ(s->levelData.level, 4);
  EXPECT_EQ(s->bubbles.size(), 3u);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_NEAR(s->nextCheck, start + UIGame::kFirstCheckSeconds, 1e-4);
  // The level start was saved before the level was read.
  auto saved = Files::ReadText(SaveFile());
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("\"levelIndex\":3"), std::string::npos);
  // One explosion of each colour waits in its pool.
  for (const auto& e : explosions) EXPECT_EQ(frame::ObjectPoolManager::GetStackCount(e.get()), 1);

  // The reward layer hears of the level start half a second later.
  StepTo(start + 0.45f);
  EXPECT_TRUE(glue.starts.empty());
  // 0.45 s and 0.55 s enclose the half second, which leaves room for the length of a frame.
  StepTo(start + 0.55f);
  EXPECT_EQ(glue.starts, (std::vector<std::int32_t>{4}));

  EXPECT_FALSE(Showing<PopupPause>());
  s->btnPause->onClick.Invoke();
  EXPECT_TRUE(Showing<PopupPause>());
  s->gameObject().SetActive(false);
  // Deactivating the screen is enough to have the reward layer's button hidden; the screen need
  // not be destroyed.
  EXPECT_EQ(rewards.btnHidden, 1);
}

TEST_F(UIGameScreenTest, TheAchievementEntryIsHiddenWhenItsFeatureIsOff) {
  rewards.entrance = false;
  GameObject* entry = nullptr;
  MakeScreen([&](UIGame& screen, GameObject&) {
    // Left active, the reverse of the test above, so that the screen has to switch it off.
    entry = GameObject::Create(std::string(UIGame::kAchievementEntryName), &screen.transform(), true);
  });
  EXPECT_FALSE(entry->activeSelf());
}

TEST_F(UIGameScreenTest, NoCheckInTheFirstTenSecondsThenEveryTwoWhileAGroupIsLeft) {
  Bubble* a = nullptr;
  UIGame* s = MakeScreen([&](UIGame&, GameObject& r) {
    a = AddBubble(r, 4, 0);
    AddBubble(r, 4, 1);  // a group of two keeps the level going
    // Two single bubbles that touch nothing; they are what remains once the pair is popped.
    Apart(r, 2, 4);
  });
  Step();
  const float start = Time::time();
  StepTo(start + 9.98f);
  EXPECT_NEAR(s->nextCheck, start + 10, 1e-4);
  StepTo(start + 10.05f);
  EXPECT_FALSE(s->levelOver);
  // The check runs in the first frame at or after ten seconds and counts its two seconds from
  // there, hence the wider tolerance.
  EXPECT_NEAR(s->nextCheck, start + 10 + 2, 0.05);

  // A pop sets the next check 2.1 s after its last destruction: 0.04 + 0.05 x 2 + 2.1 = 2.24 s.
  gm->canTap = true;
  a->Pop();
  const float tap = Time::time();
  EXPECT_NEAR(s->nextCheck, tap + 2.24f, 1e-4);
  // Popped bubbles leave the list at once, although their objects are destroyed later.
  EXPECT_EQ(s->bubbles.size(), 2u);
  // The check set before the pop was due about 1.95 s after the tap. The board has had no group
  // since the pop, so a level that still runs at 2.2 s shows that the pop moved that check back.
  StepTo(tap + 2.2f);
  EXPECT_FALSE(s->levelOver);
  StepTo(tap + 2.3f);
  EXPECT_TRUE(s->levelOver);
  EXPECT_EQ(s->remainCount, 2);
}

TEST_F(UIGameScreenTest, TheEndBonusShrinksWithTheBubblesLeft) {
  // Bubbles left and the bonus paid for them. One bubble costs 40 points and three cost 150; from
  // ten to eleven the bonus drops from 300 to 160, and 14 pays the same as 11.
  const std::map<int, std::int32_t> cases = {{0, 1150}, {1, 1110}, {3, 1000},
                                             {10, 300}, {11, 160}, {14, 160}};
  for (const auto& [left, bonus] : cases) {
    SCOPED_TRACE(left);
    // The end of the level empties the screen's list, so the objects are followed by Refs of the
    // test's own.
    std::vector<Ref<GameObject>> objects;
    GameObject* fly = nullptr;
    UIGame* s = MakeScreen([&](UIGame& screen, GameObject& r) {
      Apart(r, left);
      fly = GameObject::Create("Fly", &screen.transform(), true);
      screen.flyPoint = Ref<Transform>(&fly->transform());
    });
    // Gathered in child order, which is also the order in which the loop below expects them to go.
    for (Bubble* b : root->GetComponentsInChildren<Bubble>()) objects.emplace_back(&b->gameObject());
    Step();
    // Just past the first check, which finds no group and ends the level.
    StepTo(Time::time() + 10.01f);
    ASSERT_TRUE(s->levelOver);
    EXPECT_EQ(s->remainCount, left);
    EXPECT_EQ(s->endBonus, bonus);
    EXPECT_TRUE(s->bubbles.empty());
    EXPECT_EQ(PopupAmounts(), (std::vector<std::int32_t>{bonus}));
    // The rest of the board goes one bubble after another from 0.1 s on, without score or vibration.
    const float end = Time::time();
    for (std::size_t i = 0; i < objects.size(); ++i) {
      // Bubble i goes 0.1 + 0.05 x i seconds after the end and is looked at 0.02 s on either side:
      // for i = 3 that is 0.25 s, checked at 0.23 s and 0.27 s.
      StepTo(end + 0.1f + 0.05f * static_cast<float>(i) - 0.02f);
      EXPECT_TRUE(objects[i]) << i;
      StepTo(end + 0.1f + 0.05f * static_cast<float>(i) + 0.02f);
      EXPECT_FALSE(objects[i]) << i;
    }
    // The last of 14 bubbles goes at 0.75 s, inside the bonus popup's flight of one second, so
    // that popup is still there and has to be the only one.
    EXPECT_EQ(PopupAmounts().size(), 1u);
    EXPECT_TRUE(Vibrations().empty());
    // No further check once the level is over.
    const float checkAt = s->nextCheck;
    // Longer than the two seconds between checks, so a check that still repeated would have moved
    // nextCheck.
    StepTo(checkAt + 2.1f);
    EXPECT_EQ(s->nextCheck, checkAt);
    DestroyImmediate(&s->gameObject());
    // Popups hang under the canvas and outlive their screen; one left over would add to the next
    // case's amounts.
    for (auto* p : FindObjectsOfType<game::ScoreItem>(true)) DestroyImmediate(&p->gameObject());
  }
}

TEST_F(UIGameScreenTest, ARunningScoreThatReachesTheGoalExactlyWins) {
  gm->levels[3].goal = 1150;  // an empty board pays exactly that
  gm->gameData.levelIndex = 3;
  GameObject* victory = GameObject::Create("Victory");
  victory->SetActive(false);
  gm->victory = Ref<GameObject>(victory);
  bool winShownFirst = false;
  // Notes at the moment of the hook whether the win screen is already up, since the order cannot
  // be told afterwards.
  glue.onWin = [&] { winShownFirst = Showing<UIWin>(); };
  UIGame* s = MakeScreen();
  Step();
  StepTo(Time::time() + 10.01f);
  ASSERT_TRUE(s->levelOver);
  EXPECT_TRUE(victory->activeSelf());
  while (ScoreItems() > 0) Step();
  EXPECT_EQ(gm->gameData.curScore, 1150);
  // With the last popup gone, the decision falls within the next two frames.
  Step(2);
  EXPECT_EQ(rewards.bubbleBoxes, 1);
  EXPECT_EQ(rewards.floatBoxes, 1);
  // The index, the committed score and the save all move at the decision, two seconds before the
  // win screen opens.
  EXPECT_EQ(gm->gameData.levelIndex, 4);
  EXPECT_EQ(game::PlayerData::I().CurLevel(), 5);
  EXPECT_EQ(gm->gameData.score, 1150);
  auto saved = Files::ReadText(SaveFile());
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->find("\"levelIndex\":4,\"score\":1150"), std::string::npos);
  // The popup's one-second flight and its 105 counting frames together last longer than those two
  // seconds.
  EXPECT_FALSE(victory->activeSelf());  // 2 s after the end

  const float decided = Time::time();
  // The pause popup does not hold up the result, which closes it when it opens.
  PopupPause::Show();  // paused while the result waits
  StepTo(decided + 1.9f);
  EXPECT_EQ(UIWin::I(), nullptr);
  EXPECT_TRUE(Showing<PopupPause>());
  StepTo(decided + 2.05f);
  EXPECT_FALSE(Showing<PopupPause>());
  EXPECT_TRUE(Showing<UIWin>());
  EXPECT_EQ(UIRevival::I(), nullptr);
  EXPECT_EQ(glue.wins, 1);
  EXPECT_TRUE(winShownFirst);  // after the win screen
}

TEST_F(UIGameScreenTest, ARunningScoreOneBelowTheGoalLosesAndSavesNothing) {
  gm->levels[3].goal = 1151;
  gm->gameData.levelIndex = 3;
  gm->gameData.score = 0;
  // Kept for comparison, because a lost level must leave the player's level as it was.
  const int curLevel = game::PlayerData::I().CurLevel();
  UIGame* s = MakeScreen();
  Step();
  StepTo(Time::time() + 10.01f);
  ASSERT_TRUE(s->levelOver);
  while (ScoreItems() > 0) Step();
  Step(2);
  // The boxes are removed on a loss too, so this count marks the decision whatever the result.
  EXPECT_EQ(rewards.bubbleBoxes, 1);
  PopupPause::Show();
  StepTo(Time::time() + 2.05f);
  EXPECT_FALSE(Showing<PopupPause>());
  EXPECT_TRUE(Showing<UIRevival>());
  EXPECT_EQ(UIWin::I(), nullptr);
  EXPECT_EQ(glue.wins, 0);
  EXPECT_EQ(gm->gameData.levelIndex, 3);
  EXPECT_EQ(game::PlayerData::I().CurLevel(), curLevel);
  auto saved = Files::ReadText(SaveFile());
  ASSERT_TRUE(saved);
  // This is still the save from the level start: the 1150 points of the lost attempt are not in
  // it.
  EXPECT_NE(saved->find("\"levelIndex\":3,\"score\":0"), std::string::npos);
}

TEST_F(UIGameScreenTest, AResultLandsOnlyOnTheScreenItWasDecidedFor) {
  // Pause then Main (or Again) destroys the screen in the 2 s before its result opens.
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    glue.wins = 0;
    // A goal of 0 is met by any score here. 5000 stays out of reach even though the first round
    // commits its 1150, since the second then ends at 1150 + 1150 = 2300.
    gm->levels[3].goal = won ? 0 : 5000;
    gm->gameData.levelIndex = 3;
    UIGame* s = MakeScreen();
    Step();
    StepTo(Time::time() + 10.01f);
    ASSERT_TRUE(s->levelOver);
    while (ScoreItems() > 0) Step();
    Step(2);
    // The count runs on over both rounds, so the second decision brings it to 2.
    ASSERT_EQ(rewards.bubbleBoxes, won ? 1 : 2);  // decided
    EXPECT_EQ(gm->gameData.levelIndex, won ? 4 : 3);
    PopupPause::Show();
    // Falls between the decision and its result, while the delayed opening is still pending.
    DestroyImmediate(&s->gameObject());
    StepTo(Time::time() + 3);
    EXPECT_EQ(UIWin::I(), nullptr);
    EXPECT_EQ(UIRevival::I(), nullptr);
    // Closing the pause popup is part of the result, so it stays open when the result is dropped.
    EXPECT_TRUE(Showing<PopupPause>());
    EXPECT_EQ(glue.wins, 0);  // nothing paid
    // Hidden by hand, so that the next round starts without it.
    PopupPause::Hide();
  }
}

TEST_F(UIGameScreenTest, TheLevelIndexStopsAtTheLargestInt) {
  gm->levels[0].goal = 0;
  gm->gameData.levelIndex = std::numeric_limits<std::int32_t>::max();
  UIGame* s = MakeScreen();
  // Called directly, with no level played. One more than the largest int would overflow, so the
  // index stays where it is, and so does the level number, which is normally one higher.
  s->FinishLevel();
  EXPECT_EQ(gm->gameData.levelIndex, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(game::PlayerData::I().CurLevel(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(UIGameScreenTest, TheDecisionWaitsForEveryScorePopupHoweverLongItTakes) {
  gm->levels[0].goal = 0;
  UIGame* s = MakeScreen();
  Step();
  // A popup that never arrives.
  GameObject* far = GameObject::Create("Far");
  far->transform().SetPosition({1000, 1000, 0});
  // Built by hand instead of through ShowScore, to give it a target far outside the board.
  auto* stuck = GameObject::Create("Stuck")->AddComponent<game::ScoreItem>();
  stuck->target = Ref<Transform>(&far->transform());
  stuck->remain = 5;
  StepTo(Time::time() + 10.01f);
  ASSERT_TRUE(s->levelOver);
  // The bonus popup has long been counted by now, so only the stuck one holds the decision back.
  StepTo(Time::time() + 40);
  EXPECT_EQ(rewards.bubbleBoxes, 0);
  EXPECT_EQ(UIWin::I(), nullptr);
  EXPECT_EQ(UIRevival::I(), nullptr);
  // What counts is that no popup exists any more, not that each has arrived.
  Destroy(&stuck->gameObject());
  Step(2);
  EXPECT_EQ(rewards.bubbleBoxes, 1);
  StepTo(Time::time() + 2.05f);
  EXPECT_TRUE(Showing<UIWin>());
}

TEST_F(UIGameScreenTest, RandomColouringFollowsTheCountsAndGivesTheRestTheLastColour) {
  UIGame* s = MakeScreen();
  Step();
  struct Case {
    int bubbles;
    std::vector<int> expected;
  };
  // The first four colours take up to 14 each and the last takes the remainder, whatever its own
  // count of 16 says: 60 - 56 = 4 and 80 - 56 = 24. Ten bubbles do not even fill the first colour.
  for (const Case& c : std::vector<Case>{{60, {14, 14, 14, 14, 4}},
                                         {80, {14, 14, 14, 14, 24}},
                                         {10, {10, 0, 0, 0, 0}},
                                         {0, {0, 0, 0, 0, 0}}}) {
    SCOPED_TRACE(c.bubbles);
    GameObject* holder = GameObject::Create("Holder");
    // The entries of the case before point to bubbles that were destroyed with their holder.
    s->bubbles.clear();
    for (int i = 0; i < c.bubbles; ++i) {
      GameObject* go = GameObject::Create("c", &holder->transform(), true);
      go->AddComponent<Image>();
      auto* b = go->AddComponent<Bubble>();
      // All start with the same id, so the spread of colours comes from ColourBubbles alone.
      b->id = 2;
      s->bubbles.emplace_back(b);
    }
    s->levelData.colourCounts = {14, 14, 14, 14, 16};
    s->ColourBubbles();
    std::vector<int> counts(5, 0);
    for (const auto& b : s->bubbles) {
      ++counts[static_cast<std::size_t>(b->id)];
      // The picture and the explosion have to change along with the id, or a bubble would look
      // unlike the group it pops with.
      EXPECT_EQ(b->image->sprite(), skin.sprites[static_cast<std::size_t>(b->id)]);
      EXPECT_EQ(b->explosion.Get(), explosions[static_cast<std::size_t>(b->id)].get());
    }
    if (c.bubbles == 10) {
      // Ten of colour 0 among ten bubbles leaves none for the others.
      EXPECT_EQ(counts[0], 10);
    } else {
      EXPECT_EQ(counts, c.expected);
    }
    DestroyImmediate(holder);
  }
}

TEST_F(UIGameScreenTest, TheScreensBetweenGamesReadTheScreenInPlay) {
  Bubble* a = nullptr;
  UIGame* s = MakeScreen([&](UIGame&, GameObject& r) {
    a = AddBubble(r, 1, 0);
    Apart(r, 1, 4);
  });
  Step();
  s->RemoveBubble(*a);
  EXPECT_EQ(s->bubbles.size(), 1u);
  // Replaces the check due ten seconds after the start, which the test would otherwise have to
  // wait for.
  s->PushCheck(3);
  EXPECT_NEAR(s->nextCheck, Time::time() + 3, 1e-4);
  gm->gameData.curScore = 42;
  s->RefreshScore();
  EXPECT_EQ(s->scoreText->text(), "42");

  StepTo(s->nextCheck + 0.05f);
  ASSERT_TRUE(s->levelOver);
  EXPECT_EQ(s->remainCount, 1);
  // The removed bubble does not count as left over, so the bonus is the one for a single bubble.
  EXPECT_EQ(s->endBonus, 1110);
  // The win screen shows what is left and the bonus, the restart offer the goal.
  UIWin::Show();
  ASSERT_TRUE(Showing<UIWin>());
  EXPECT_EQ(UIWin::I()->remainingGems->text(), "1");
  EXPECT_EQ(UIWin::I()->rewardScore->text(), "1110");
  UIWin::Hide();
  game::PopupRestart::Show();
  ASSERT_TRUE(Showing<game::PopupRestart>());
  EXPECT_EQ(game::PopupRestart::I()->goal->text(), "100");
  game::PopupRestart::Hide();

  // Without a game screen they read zeros.
  game::flow::DestroyGameScreen(false);
  // The instance is cleared at once, without a frame in between, and the screens shown next depend
  // on that.
  EXPECT_EQ(UIGame::I(), nullptr);
  UIWin::Show();
  EXPECT_EQ(UIWin::I()->remainingGems->text(), "0");
  EXPECT_EQ(UIWin::I()->rewardScore->text(), "0");
  game::PopupRestart::Show();
  EXPECT_EQ(game::PopupRestart::I()->goal->text(), "0");
}

TEST_F(UIGameScreenTest, TheAuthoredScreenBuildsBothKindsOfBoard) {
  gm->levels = game::GameManager::LoadLevels(game::GameManager::kDefaultLevelsPath);
  ASSERT_GE(gm->levels.size(), 3u);
  // The two halves below need one level of each kind; if the level data changes, the test stops
  // here and not at a puzzling count later.
  ASSERT_FALSE(gm->levels[0].randomColours);
  ASSERT_TRUE(gm->levels[2].randomColours);

  // Drops what loading the levels logged, so that the look at the log at the end concerns the
  // screens alone.
  logs.Clear();
  UIGame::Show();
  UIGame* s = UIGame::I();
  ASSERT_NE(s, nullptr);
  ASSERT_GE(s->bubbleSkins.size(), 1u);
  ASSERT_GE(s->bubbleEffects.size(), 3u);
  EXPECT_TRUE(s->bubbleEffects[2].banner);  // banners resolve to objects of the screen
  for (auto* f : {&s->btnBomb, &s->btnFresh, &s->btnSame, &s->btnAll, &s->btnPause}) EXPECT_TRUE(*f);
  EXPECT_TRUE(s->scoreText && s->lv && s->goalNum && s->scorePosition && s->flyPoint && s->animator);
  EXPECT_TRUE(s->material);
  EXPECT_TRUE(s->mDiamondNum && s->mGoldCoinNum && s->mSilverCoinNum);
  Step();
  // Level 1 plays its authored board; each bubble takes the colour of its picture.
  const game::BubbleSkin& skin0 = s->CurrentSkin();
  ASSERT_FALSE(s->bubbles.empty());
  // The screen's own board stays off, because this level puts its authored board beside it.
  EXPECT_FALSE(s->bubbleRoot->activeSelf());
  for (const auto& b : s->bubbles) {
    ASSERT_LT(static_cast<std::size_t>(b->id), skin0.sprites.size());
    EXPECT_EQ(b->image->sprite(), skin0.sprites[static_cast<std::size_t>(b->id)]);
    EXPECT_EQ(b->explosion.Get(), skin0.explosions[static_cast<std::size_t>(b->id)].Get());
  }
  // A bubble's parent is the board; its place among the siblings settles what is drawn over it and
  // what under it.
  EXPECT_EQ(s->bubbles.front()->transform().parent()->GetSiblingIndex(), UIGame::kBoardSiblingIndex);

  // Level 3 colours the screen's own board by its counts.
  game::flow::DestroyGameScreen(false);
  gm->gameData.levelIndex = 2;
  game::flow::StartGameScreen();
  s = UIGame::I();
  ASSERT_NE(s, nullptr);
  Step();
  EXPECT_TRUE(s->bubbleRoot->activeSelf());
  std::vector<int> counts(5, 0);
  for (const auto& b : s->bubbles) ++counts[static_cast<std::size_t>(b->id)];
  const auto& want = gm->levels[2].colourCounts;
  // The first four colours match their counts exactly; the last also takes any surplus bubbles, so
  // below it only has a lower bound.
  for (std::size_t c = 0; c < 4; ++c) EXPECT_EQ(counts[c], want[c]) << c;
  EXPECT_EQ(static_cast<int>(s->bubbles.size()), counts[0] + counts[1] + counts[2] + counts[3] + counts[4]);
  EXPECT_GE(counts[4], want[4]);
  // Covers both screens: neither kind of board may log a warning or an error while it is built.
  for (const auto& r : logs.Records())
    EXPECT_TRUE(r.type != LogType::Warning && r.type != LogType::Error) << r.message;
}

// The game screen with the shipped effect templates (item hint, coins).
using AuthoredAssetsTest = gametest::UIGameTest;

TEST_F(AuthoredAssetsTest, OnlyTheGuideOfTheReachedStepShowsWithItsHint) {
  struct Guide {
    const GameObject* target;
    std::string name;
    float delay;
    std::string desc;
  };
  std::vector<Guide> guides;
  // Stands in for the guide layer and records each request, so the test can tell a guide that was
  // shown from one that was refused.
  game::ports::ShowGuideMask.Set(
      [&](GameObject& target, const std::string& name, float delay, const std::string& desc) {
        guides.push_back({&target, name, delay, desc});
      });
  GameObject* utilNode = GameObject::Create("GameUtil", &canvas->transform(), true);
  // The hint is hung under this node and not under the screen.
  game::ports::UtilNode.Set([utilNode] { return &utilNode->transform(); });
  UIGame* s = MakeScreen();
  Step();

  s->ShowItemGuid(1);  // refresh's guide needs step 2
  // There is no item 4 or -1; such an index is ignored, and no hint object is made for it.
  s->ShowItemGuid(4);
  s->ShowItemGuid(-1);
  EXPECT_TRUE(guides.empty());
  EXPECT_FALSE(s->itemHint);

  s->ShowItemGuid(0);
  ASSERT_EQ(guides.size(), 1u);
  EXPECT_EQ(guides[0].target, &s->btnBomb->gameObject());
  EXPECT_EQ(guides[0].name, UIGame::kItemGuideNames[0]);
  EXPECT_EQ(guides[0].delay, 0);
  // Showing a guide moves the step on by one, from 0 to 1, which is why the same guide does not
  // show again.
  EXPECT_EQ(s->itemGuideStep, 1);
  ASSERT_TRUE(s->itemHint);
  EXPECT_TRUE(s->itemHint->activeSelf());
  EXPECT_EQ(s->itemHint->transform().parent(), &utilNode->transform());
  for (int i = 0; i < s->itemHint->transform().childCount(); ++i) {
    const GameObject& child = s->itemHint->transform().GetChild(i)->gameObject();
    // The hint holds one child for each item, and only the child named after the guided item may
    // be active.
    EXPECT_EQ(child.activeSelf(), child.name() == "Bomb") << child.name();
  }
  const Vector3 at = s->itemHint->transform().position();
  const Vector3 want = s->btnBomb->transform().position();
  EXPECT_NEAR(at.x, want.x, 1e-4);
  EXPECT_NEAR(at.y, want.y, 1e-4);

  s->ShowItemGuid(0);  // shown once
  s->ShowItemGuid(1);  // nothing moves the step from 1 to 2
  EXPECT_EQ(guides.size(), 1u);
  // Item 1 needs step 2, which showing item 0 does not reach, so the test sets the step itself.
  s->itemGuideStep = 2;
  Ref<GameObject> hint = s->itemHint;
  s->ShowItemGuid(1);
  ASSERT_EQ(guides.size(), 2u);
  EXPECT_EQ(guides[1].target, &s->btnFresh->gameObject());
  EXPECT_EQ(s->itemGuideStep, 3);
  // Later guides switch the children of the same object instead of making another hint.
  EXPECT_EQ(s->itemHint.Get(), hint.Get());  // made once
  EXPECT_TRUE(s->itemHint->transform().Find("Fresh")->gameObject().activeSelf());
  EXPECT_FALSE(s->itemHint->transform().Find("Bomb")->gameObject().activeSelf());
}

TEST_F(AuthoredAssetsTest, CoinsFlyFromTheBurstToTheirCounterAndGo) {
  UIGame* s = MakeScreen([&](UIGame& screen, GameObject&) {
    GameObject* gold = GameObject::Create("Gold", &screen.transform(), true);
    // Gives the coins a counter to fly to, away from the middle of the screen.
    gold->transform().SetLocalPosition({300, 800, 0});
    screen.mGoldCoinNum = Ref<Text>(gold->AddComponent<Text>());
  });
  Step();
  auto coins = [&] {
    int n = 0;
    platform::detail::CollectChildren(*canvas, true, [&](GameObject& g) {
      // rfind with position 0 tests for a prefix. The burst's own name also begins with
      // "GoldCoin", so it has to be left out of the count.
      if (g.name().rfind("GoldCoin", 0) == 0 && g.name().rfind("GoldCoinBurst", 0) != 0) ++n;
    });
    return n;
  };
  s->PlayGoldCoinEffect();
  Transform* burst = nullptr;
  for (int i = 0; i < s->transform().childCount(); ++i)
    if (s->transform().GetChild(i)->gameObject().name().rfind("GoldCoinBurst", 0) == 0)
      burst = s->transform().GetChild(i);
  ASSERT_NE(burst, nullptr);
  // The burst is destroyed before the test ends, so from here on a Ref tells whether it is still
  // there.
  Ref<GameObject> burstRef(&burst->gameObject());
  EXPECT_EQ(burst->gameObject().layer(), Layers::NameToLayer("UI"));
  const float at = Time::time();
  StepTo(at + 0.45f);
  EXPECT_EQ(coins(), 0);
  // Coins appear half a second after the burst, one for each particle counted at that moment.
  StepTo(at + 0.55f);
  EXPECT_GT(s->particleCount, 0);
  EXPECT_EQ(coins(), s->particleCount);
  EXPECT_EQ(s->coinParticles.Get(),
            burst->Find(UIGame::kParticleChildName)->gameObject().GetComponent<ParticleSystem>());
  // Each coin is there for at most 0.5 s of delay and 1.5 s of flight.
  StepTo(at + 2.6f);
  EXPECT_EQ(coins(), 0);
  // The burst outlives its coins and goes by its own time of about five seconds.
  EXPECT_TRUE(burstRef);
  StepTo(at + 5.05f);
  EXPECT_FALSE(burstRef);
}

}  // namespace
