/*
 * Exercises the manager's level arithmetic, its save file, its wiring at creation, the score, the
 * start-up screens, the speed switches and the loading of level lists. Tests make a manager
 * through the fixture, set gameData or the files first where creation has to see them, then
 * compare the state, the saved bytes and the log counts. Making a manager loads the save file and
 * destroying it writes the file again, so tests that loop over several managers have to keep one
 * round's progress out of the next. Objects destroyed with Destroy go away only at the following
 * Step.
 */
#include "game/board/game_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "board_fixture.h"
#include "game/screens/ui_load.h"
#include "game/screens/ui_main.h"
#include "platform/core/engine.h"
#include "platform/data/resources.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_util.h"

using game::GameManager;
using game::LevelData;
using namespace platform;

namespace {

class GameManagerTest : public boardtest::BoardTest {
 protected:
  // Reads in binary mode, so the comparison is on the exact bytes and no line-ending translation
  // can hide a difference.
  std::string ReadSave() const {
    std::ifstream in(SaveFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int Count(LogType type) const { return static_cast<int>(logs.Count(type)); }
  // Warnings other than the one for the burst template these managers go without.
  int Warnings() const {
    return static_cast<int>(logs.Count(LogType::Warning) - logs.Count(LogType::Warning, "burst effect"));
  }
};

TEST_F(GameManagerTest, ConfigLevelCyclesFromTheThirdEntryPastTheEnd) {
  struct Case {
    int n;
    int level;
    int expected;
  };
  // Indices inside the list map to themselves. Past the end the first two entries are skipped:
  // with n levels the result is 2 + (index - n) % (n - 2), so 26 levels and index 1000 give 2 +
  // 974 % 24 = 16. Three levels leave only entry 2 to repeat. Two levels would make the divisor
  // zero, and the expected values alternate 0, 1, 0 instead. A single level or a negative index
  // gives 0.
  for (const Case& c : std::vector<Case>{{26, 0, 0},
                                         {26, 25, 25},
                                         {26, 26, 2},
                                         {26, 27, 3},
                                         {26, 49, 25},
                                         {26, 50, 2},
                                         {26, 1000, 2 + (1000 - 26) % 24},
                                         {3, 3, 2},
                                         {3, 17, 2},
                                         {2, 2, 0},
                                         {2, 3, 1},
                                         {2, 4, 0},
                                         // Outside what the list allows: stays inside the list.
                                         {1, 0, 0},
                                         {1, 4, 0},
                                         {1, 5, 0},
                                         {26, -3, 0}}) {
    SCOPED_TRACE(std::to_string(c.n) + " levels, index " + std::to_string(c.level));
    GameManager* gm = MakeManager([&](GameManager& m) { m.levels = Levels(c.n); });
    EXPECT_EQ(gm->GetConfigLevel(c.level), c.expected);
    DestroyImmediate(&gm->gameObject());
  }
}

TEST_F(GameManagerTest, CurrentLevelIsACopyAndDerivesGoalsPastTheList) {
  GameManager* gm = MakeManager([&](GameManager& m) {
    m.levels = Levels(26, 50000);
    // Entry 2 is where the cycle restarts, so distinct values here show which entry a level past
    // the end was taken from.
    m.levels[2].skin = 7;
    m.levels[2].colourCounts = {1, 2, 3, 4, 5};
  });
  struct Case {
    int index;
    int level;
    int goal;
    int skin;
  };
  // The level number is the index plus one. Past the list the goal grows by 2200 per level from
  // the last authored goal: index 50 is level 51, 25 levels past 26, so 50000 + 25 * 2200 =
  // 105000. The skin still comes from the cycled entry, which is 2 for both index 26 and index 50.
  for (const Case& c : std::vector<Case>{{0, 1, 100, 0},
                                         {25, 26, 50000, 25 % 3},
                                         {26, 27, 52200, 7},
                                         {27, 28, 54400, 27 % 3},
                                         {50, 51, 50000 + 2200 * 51 - 57200, 7}}) {
    SCOPED_TRACE(c.index);
    gm->gameData.levelIndex = c.index;
    LevelData l = gm->GetCurrentLevel();
    EXPECT_EQ(l.level, c.level);
    EXPECT_EQ(l.goal, c.goal);
    EXPECT_EQ(l.skin, c.skin);
  }
  gm->gameData.levelIndex = 26;
  LevelData l = gm->GetCurrentLevel();
  EXPECT_EQ(l.colourCounts, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  // The authored entry is untouched.
  EXPECT_EQ(gm->levels[2].level, 3);
  EXPECT_EQ(gm->levels[2].goal, 300);

  // Far past the end the numbers saturate instead of wrapping round.
  gm->gameData.levelIndex = std::numeric_limits<std::int32_t>::max();
  l = gm->GetCurrentLevel();
  EXPECT_EQ(l.level, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(l.goal, std::numeric_limits<std::int32_t>::max());
}

// With nothing to copy from, the level number is still derived from the index (4 gives 5), while
// the goal stays 0 and an error is logged.
TEST_F(GameManagerTest, AnEmptyLevelListGivesAnEmptyLevelWithAnError) {
  GameManager* gm = MakeManager();
  gm->gameData.levelIndex = 4;
  LevelData l = gm->GetCurrentLevel();
  EXPECT_EQ(l.level, 5);
  EXPECT_EQ(l.goal, 0);
  EXPECT_EQ(gm->GetConfigLevel(4), 0);
  EXPECT_GE(Count(LogType::Error), 1);
}

TEST_F(GameManagerTest, SaveWritesTheFourKeysCompactlyInOrder) {
  GameManager* gm = MakeManager();
  gm->gameData.levelIndex = 3;
  gm->gameData.score = 1200;
  // The running score differs from the committed one, so the saved text shows that only score is
  // written and curScore is left out.
  gm->gameData.curScore = 1750;
  gm->gameData.soundOn = false;
  GameManager::Save();
  EXPECT_EQ(ReadSave(), R"({"levelIndex":3,"score":1200,"soundOn":false,"vibrateOn":true})");

  // A level left before it is won starts again from the committed score.
  gm->gameData = {};
  GameManager::Load();
  EXPECT_EQ(gm->gameData.levelIndex, 3);
  EXPECT_EQ(gm->gameData.score, 1200);
  EXPECT_EQ(gm->gameData.curScore, 0);
  EXPECT_FALSE(gm->gameData.soundOn);
  EXPECT_TRUE(gm->gameData.vibrateOn);
}

TEST_F(GameManagerTest, LoadTakesWhatTheFileGivesAndKeepsTheRest) {
  struct Case {
    const char* text;
    int levelIndex;
    int score;
    bool soundOn;
    bool vibrateOn;
    int warnings;
  };
  // A missing key keeps its default and unknown keys are ignored, curScore among them. A negative
  // levelIndex becomes 0 with one warning, yet the score of 10 beside it is still taken. Text that
  // does not parse to an object gives defaults throughout: the cut-off {"levelIndex":2,) does not
  // even yield the 2.
  for (const Case& c : std::vector<Case>{
           {R"({"levelIndex":5})", 5, 0, true, true, 0},
           {R"({"vibrateOn":false,"score":40,"curScore":99,"extra":[1,2]})", 0, 40, true, false, 0},
           {R"({"levelIndex":-4,"score":10})", 0, 10, true, true, 1},
           {R"({"levelIndex":2,)", 0, 0, true, true, 1},
           {"", 0, 0, true, true, 1},
           {"[1,2,3]", 0, 0, true, true, 1},
           {"\xff\xfe garbage", 0, 0, true, true, 1},
       }) {
    SCOPED_TRACE(c.text);
    data.Write(std::string(GameManager::kSaveFileName), c.text);
    // The log keeps growing over the cases, so only the difference from this count belongs to the
    // current one.
    const int before = Warnings();
    GameManager* gm = MakeManager();
    EXPECT_EQ(gm->gameData.levelIndex, c.levelIndex);
    EXPECT_EQ(gm->gameData.score, c.score);
    EXPECT_EQ(gm->gameData.curScore, 0);
    EXPECT_EQ(gm->gameData.soundOn, c.soundOn);
    EXPECT_EQ(gm->gameData.vibrateOn, c.vibrateOn);
    EXPECT_EQ(Warnings() - before, c.warnings);
    // The file is left as it was until the next save.
    EXPECT_EQ(ReadSave(), c.text);
    gm->gameObject().SetActive(false);  // keep OnDestroy's save out of the next case
    Destroy(&gm->gameObject());
    Step();
  }
}

TEST_F(GameManagerTest, AnUnreadableFileIsKeptAsBadBeforeTheNextSaveReplacesIt) {
  // Two hundred thousand nested arrays: the parser has to refuse the depth rather than recurse
  // until the stack runs out, and the file then counts as unreadable like any malformed text.
  const std::string deep =
      R"({"levelIndex":4,"x":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  for (const std::string& text : {std::string("{not json"), deep}) {
    SCOPED_TRACE(text.substr(0, 30));
    logs.Clear();
    data.Write(std::string(GameManager::kSaveFileName), text);
    GameManager* gm = MakeManager();
    EXPECT_EQ(gm->gameData.levelIndex, 0);
    EXPECT_EQ(logs.Count(platform::LogType::Warning, "unreadable save file"), 1u);
    // One report in total, so the failure is not logged a second time by another layer.
    EXPECT_EQ(Warnings() + Count(LogType::Error), 1);
    // The deep text is over 400000 characters long; this bound shows that a log message does not
    // quote the whole file.
    for (const auto& r : logs.Records()) EXPECT_LT(r.message.size(), 400u);
    gm->gameData.levelIndex = 1;
    GameManager::Save();
    EXPECT_EQ(ReadSave(), R"({"levelIndex":1,"score":0,"soundOn":true,"vibrateOn":true})");
    std::filesystem::path bad = SaveFile();
    bad += ".bad";
    std::ifstream in(bad, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "the progress survives";
    gm->gameObject().SetActive(false);  // keep OnDestroy's save out of the next case
    Destroy(&gm->gameObject());
    Step();
  }
}

TEST_F(GameManagerTest, AFailedWriteIsAnError) {
  GameManager* gm = MakeManager();
  // A directory at the save path makes opening the file for writing fail on every platform.
  std::filesystem::create_directories(SaveFile());  // a folder where the file should go
  gm->gameData.levelIndex = 2;
  GameManager::Save();
  EXPECT_EQ(logs.Count(platform::LogType::Error, "could not write"), 1u);
  // Destroying a manager saves too, so the folder is removed to leave the path free for later
  // writes.
  std::filesystem::remove_all(SaveFile());
}

TEST_F(GameManagerTest, NoFileStartsAtTheFirstLevelWithBothSwitchesOn) {
  GameManager* gm = MakeManager();
  EXPECT_EQ(gm->gameData.levelIndex, 0);
  EXPECT_EQ(gm->gameData.score, 0);
  EXPECT_TRUE(gm->gameData.soundOn);
  EXPECT_TRUE(gm->gameData.vibrateOn);
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

// Destruction writes the current progress before the static access to the manager is cleared.
// After that currentLevel falls back to 0, and a further Save leaves the file exactly as it was.
TEST_F(GameManagerTest, DestroyingTheManagerSavesAndForgetsIt) {
  GameManager* gm = MakeManager();
  EXPECT_EQ(GameManager::I(), gm);
  gm->gameData.levelIndex = 9;
  gm->gameData.score = 77;
  Destroy(&gm->gameObject());
  Step();
  EXPECT_EQ(GameManager::I(), nullptr);
  EXPECT_EQ(ReadSave(), R"({"levelIndex":9,"score":77,"soundOn":true,"vibrateOn":true})");
  EXPECT_EQ(GameManager::currentLevel(), 0);
  GameManager::Save();  // without a manager: a warning, no write
  EXPECT_EQ(ReadSave(), R"({"levelIndex":9,"score":77,"soundOn":true,"vibrateOn":true})");
}

TEST_F(GameManagerTest, CreationFindsTheCanvasAndPoolsTwentyBursts) {
  auto bomb = GameObject::CreateDetached("BubbleBomb");
  // Set to another rate first, so the 60 checked below must come from the manager's creation.
  Engine::Current().time().targetFrameRate = 30;
  GameManager* gm = MakeManager([&](GameManager& m) { m.bubbleBomb = bomb.get(); });
  EXPECT_EQ(gm->canvasRoot.Get(), &canvas->transform());
  EXPECT_EQ(gm->canvasRect.Get(), canvas->rectTransform());
  EXPECT_EQ(gm->bubbleBombParent.Get(), &bombParent->transform());
  EXPECT_EQ(gm->explosionParent.Get(), &explosionParent->transform());
  // The pool is filled up front, keyed by the template object, and the twenty waiting copies
  // already sit under the burst parent.
  EXPECT_EQ(frame::ObjectPoolManager::GetStackCount(bomb.get()), 20);
  EXPECT_EQ(bombParent->transform().childCount(), 20);
  EXPECT_EQ(Engine::Current().time().targetFrameRate, 60);
  EXPECT_EQ(GameManager::currentLevel(), 0);
  gm->gameData.levelIndex = 4;
  EXPECT_EQ(GameManager::currentLevel(), 4);
}

TEST_F(GameManagerTest, TheAudioReadsTheSoundSwitchAndMusicOfTheManager) {
  // Without a manager the sound counts as on; once one exists its gameData decides.
  EXPECT_TRUE(frame::ports::SoundOn());
  GameManager* gm = MakeManager();
  gm->gameData.soundOn = false;
  EXPECT_FALSE(frame::ports::SoundOn());
  GameManager::SetACC(true);
  EXPECT_TRUE(frame::ports::ACC());
  GameManager::SetACC(false);
  EXPECT_FALSE(frame::ports::ACC());
  EXPECT_EQ(frame::ports::Bgm(), nullptr);
}

TEST_F(GameManagerTest, TheFramesTimedEventsAreTheGamesStateEvents) {
  const std::size_t before = game::StateEvent::PendingCount();
  int runs = 0;
  frame::ports::AddEvent(0.2f, [&runs] { ++runs; });
  EXPECT_EQ(game::StateEvent::PendingCount(), before + 1);
  // Ten frames are about 0.17 s, short of the 0.2 s delay; the four after them bring the total to
  // 14 frames, about 0.23 s.
  Step(10);
  EXPECT_EQ(runs, 0);
  Step(4);
  EXPECT_EQ(runs, 1);
}

TEST_F(GameManagerTest, ScorePopupsAddToTheRunningScore) {
  auto tmpl = GameObject::CreateDetached("Score", true);
  tmpl->AddComponent<Text>();
  GameManager* gm = MakeManager([&](GameManager& m) { m.scoreText = Ref<const GameObject>(tmpl.get()); });
  // The popup needs a game screen: its counter gives the position to fly to and shows the new
  // total.
  game::UIGame* screen = MakeIdleScreen();
  gm->gameData.curScore = 10;
  // A popup made at the score counter counts at once into the manager's running score.
  game::ScoreItem* popup = game::ScoreItem::ShowScore(25, *screen->scorePosition);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->transform().parent(), &canvas->transform());
  Step(5);
  EXPECT_EQ(gm->gameData.curScore, 35);
  // Popups touch only the running score; the committed score does not move with them.
  EXPECT_EQ(gm->gameData.score, 0);
  EXPECT_EQ(screen->scoreText->text(), "35");
  // Kept between 0 and the largest int.
  game::ScoreItem::AddScore(-100);
  EXPECT_EQ(gm->gameData.curScore, 0);
  gm->gameData.curScore = std::numeric_limits<std::int32_t>::max() - 1;
  game::ScoreItem::AddScore(5);
  EXPECT_EQ(gm->gameData.curScore, std::numeric_limits<std::int32_t>::max());
}

// The loading screen appears with the manager's first frame and asks the reward layer to start. It
// stays up until the layer reports ready; the bar then completes and the main screen is made.
TEST_F(GameManagerTest, StartShowsTheLoadingScreenThenTheMainScreen) {
  MakeManager();
  EXPECT_EQ(game::UILoad::I(), nullptr);  // Start comes with the first frame
  Step();
  ASSERT_NE(game::UILoad::I(), nullptr);
  EXPECT_TRUE(game::UILoad::I()->gameObject().activeSelf());
  ASSERT_EQ(rewardLayerStarts, 1);
  EXPECT_EQ(game::UIMain::I(), nullptr);
  // Plays the reward layer's answer by hand. The main screen did not exist before this call, so
  // loading waits for it.
  rewardLayerReady();
  Step(15);  // the bar fills, then the loading screen's action runs
  EXPECT_FALSE(game::UILoad::I()->gameObject().activeSelf());
  ASSERT_NE(game::UIMain::I(), nullptr);
  EXPECT_TRUE(game::UIMain::I()->gameObject().activeSelf());
  EXPECT_EQ(Count(LogType::Error), 0);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(GameManagerTest, StartWithoutAUIRootSaysThereIsNoLoadingScreen) {
  // Removed at once rather than at the end of a frame, so that the manager's start already finds
  // no root.
  DestroyImmediate(uiRoot);
  MakeManager();
  Step();
  EXPECT_EQ(game::UILoad::I(), nullptr);
  EXPECT_EQ(Count(LogType::Error), 1);  // the screen's own: no UI root to make it under
  EXPECT_EQ(logs.Count(LogType::Warning, "no loading screen to load with"), 1u);
  // The reward layer is started by way of the loading screen, so without that screen it is never
  // asked.
  EXPECT_EQ(rewardLayerStarts, 0);
}

TEST_F(GameManagerTest, TheSpeedSwitchesChangeTheTimeScaleAndLog) {
  const int before = Count(LogType::Log);
  GameManager::SetACC(true);
  EXPECT_TRUE(GameManager::ACC());
  EXPECT_FLOAT_EQ(Engine::Current().time().timeScale, 100.0f);
  GameManager::SetACC(false);
  EXPECT_FLOAT_EQ(Engine::Current().time().timeScale, 1.0f);
  GameManager::SetDEBUG(true);
  EXPECT_TRUE(GameManager::DEBUG());
  // Three switch calls, ACC on, ACC off and DEBUG on, give one log line each.
  EXPECT_EQ(Count(LogType::Log) - before, 3);
  EXPECT_NE(logs.Records().back().message.find("DEBUG"), std::string::npos);
  EXPECT_NE(logs.Records().back().message.find("on"), std::string::npos);

  // ACC is turned on again and DEBUG is still on, so the reset has both switches and a time scale
  // of 100 to undo.
  GameManager::SetACC(true);
  GameManager::ResetSwitches();
  EXPECT_FALSE(GameManager::ACC());
  EXPECT_FALSE(GameManager::DEBUG());
  EXPECT_FLOAT_EQ(Engine::Current().time().timeScale, 1.0f);
}

TEST_F(GameManagerTest, WorldToUIPointFollowsTheCanvasMode) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  auto* c = canvas->AddComponent<Canvas>();
  c->UpdateRootRect();
  const Vector3 world{1, 2, 0};

  c->renderMode = RenderMode::ScreenSpaceOverlay;
  const Vector3 screen = cam->WorldToScreenPoint(world);
  // On an overlay canvas the result is the screen point seen by the camera passed in; without that
  // camera it is the zero vector.
  EXPECT_EQ(GameManager::WorldToUIPoint(*c, cam, *canvas->rectTransform(), world),
            (Vector2{screen.x, screen.y}));
  EXPECT_EQ(GameManager::WorldToUIPoint(*c, nullptr, *canvas->rectTransform(), world), Vector2{});

  c->renderMode = RenderMode::ScreenSpaceCamera;
  c->worldCamera = Ref<Camera>(cam);
  Vector2 local;
  // The expected value is built from the same two steps by hand: world to screen, then screen to
  // the rectangle's local space.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *canvas->rectTransform(), RectTransformUtility::WorldToScreenPoint(cam, world), cam, local));
  // In camera mode the canvas's own worldCamera does the projection, so passing no camera makes no
  // difference.
  EXPECT_EQ(GameManager::WorldToUIPoint(*c, nullptr, *canvas->rectTransform(), world), local);
}

// Checks the rules the shipped list has to keep: at least 26 rows, numbers that run from 1 without
// gaps, goals that strictly rise and five colour counts per row. A row either deals random
// colours, with at least one bubble in total, or names a board that loads and holds bubbles.
TEST_F(GameManagerTest, TheAuthoredLevelListLoads) {
  std::vector<LevelData> levels = GameManager::LoadLevels(GameManager::kDefaultLevelsPath);
  ASSERT_GE(levels.size(), 26u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(i);
    const LevelData& l = levels[i];
    EXPECT_EQ(l.level, static_cast<int>(i) + 1);
    EXPECT_GT(l.goal, 0);
    if (i > 0) {
      EXPECT_GT(l.goal, levels[i - 1].goal);
    }
    EXPECT_GE(l.skin, 0);
    ASSERT_EQ(l.colourCounts.size(), LevelData::kColours);
    if (l.randomColours) {
      int total = 0;
      for (int n : l.colourCounts) total += n;
      EXPECT_GT(total, 0);
    } else {
      ASSERT_TRUE(l.board) << l.boardPath;
      auto bubbles = l.board->GetComponentsInChildren<game::Bubble>(true);
      EXPECT_FALSE(bubbles.empty());
      for (const game::Bubble* b : bubbles) {
        EXPECT_GE(b->id, 0);
        // Bubble ids index the five colours, so an authored board may use 0 to 4 only.
        EXPECT_LT(b->id, 5);
      }
    }
  }
  // The derived goals carry on where the list ends.
  GameManager* gm = MakeManager([&](GameManager& m) { m.levels = levels; });
  // An index equal to the size is the first one past the end, one step of 2200 above the last
  // goal.
  gm->gameData.levelIndex = static_cast<std::int32_t>(levels.size());
  EXPECT_EQ(gm->GetCurrentLevel().goal, levels.back().goal + 2200);
}

TEST_F(GameManagerTest, LevelRowsGetFiveColourCountsAndTheirBoards) {
  testsupport::ScopedTempDir assets;
  // The rows cover the uneven inputs: two counts are padded with zeros to five, six are cut to
  // five, and absent ones become five zeros. A board that cannot be found leaves its row in the
  // list with an empty board.
  assets.Write("levels/list.json", R"({"levels": [
    {"level": 1, "goal": 10, "colourCounts": [4, 4]},
    {"level": 2, "goal": 20, "board": "board/B", "colourCounts": [1, 2, 3, 4, 5, 6]},
    {"level": 3, "goal": 30, "board": "board/Missing"}]})");
  assets.Write("board/B.json", R"({"name": "B", "children": [{"name": "x"}]})");
  Files::SetAssetsPath(assets.path());
  // Drops resources cached from the earlier assets path, which could otherwise answer for the new
  // folder.
  Resources::ClearCache();
  std::vector<LevelData> levels = GameManager::LoadLevels("levels/list");
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].colourCounts, (std::vector<std::int32_t>{4, 4, 0, 0, 0}));
  EXPECT_EQ(levels[1].colourCounts, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(levels[2].colourCounts, (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
  ASSERT_TRUE(levels[1].board);
  EXPECT_EQ(levels[1].board->name(), "B");
  EXPECT_FALSE(levels[2].board);
  EXPECT_TRUE(GameManager::LoadLevels("levels/none").empty());
  assets.Write("levels/one.json", R"({"levels": [{"level": 1, "goal": 10}]})");
  logs.Clear();
  // The single row is still returned; the list is reported but not thrown away.
  EXPECT_EQ(GameManager::LoadLevels("levels/one").size(), 1u);
  EXPECT_EQ(logs.Count(platform::LogType::Error, "at least 2"), 1u) << "a list of one has no cycle";

  // A manager given a path loads its list when it is made.
  GameManager* gm = MakeManager([](GameManager& m) { m.levelsPath = "levels/list"; });
  EXPECT_EQ(gm->levels.size(), 3u);
}

}  // namespace
