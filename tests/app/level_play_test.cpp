// The shipped level list played through the real game screen by three simple players: one who
// always taps the largest group, one who never taps, one who always taps the smallest. Each level is
// entered with the score its previous goal asked for, as a player who just made it would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "game_session.h"

namespace {

using Groups = std::vector<std::vector<game::Bubble*>>;
using Pick = std::function<const std::vector<game::Bubble*>*(const Groups&)>;

struct Outcome {
  bool won = false;
  bool decided = false;   // the level came to an end
  std::int32_t gain = 0;  // what the level itself scored
};

// Plays every level of the list in order with one player.
// BG_PRINT_LEVEL_SCORES prints each level's score, BG_LEVEL_SEED plays with another seed (both for
// tuning the goals in tools/levels/make_boards.py).
std::vector<Outcome> PlayAll(const Pick& pick) {
  const char* seed = std::getenv("BG_LEVEL_SEED");
  apptest::GameSession session(1080, 1920, seed ? std::strtoull(seed, nullptr, 10) : 7);
  EXPECT_TRUE(session.started);
  game::GameManager& gm = apptest::GameSession::Manager();
  std::vector<game::LevelData> levels = gm.levels;
  std::vector<Outcome> out;
  const bool print = std::getenv("BG_PRINT_LEVEL_SCORES") != nullptr;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    auto index = static_cast<std::int32_t>(i);
    std::int32_t entry = i == 0 ? 0 : levels[i - 1].goal;
    bool ready = i == 0 ? session.PlayFromMain(index, entry) : session.PlayNext(index, entry);
    if (!ready) {
      ADD_FAILURE() << "level " << i + 1 << " never became playable";
      break;
    }
    Outcome o;
    // A board with a group left never ends by itself: a player who never taps waits past the first
    // two end checks (10 s and 12 s after the start).
    o.won = session.PlayLevel(pick, pick ? 60 * 120 : 60 * 13);
    o.decided = apptest::GameSession::Decided();
    o.gain = gm.gameData.curScore - entry;
    if (print) {
      std::cout << "level " << i + 1 << ": " << (o.won ? "won" : "lost") << ", scored " << o.gain
                << " of a step of " << levels[i].goal - entry << "\n";
    }
    out.push_back(o);
  }
  for (const auto& r : session.Logs().Records()) {
    EXPECT_NE(r.type, platform::LogType::Exception) << r.message;
  }
  return out;
}

const std::vector<game::Bubble*>* Largest(const Groups& g) {
  return &*std::max_element(g.begin(), g.end(),
                            [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

const std::vector<game::Bubble*>* Smallest(const Groups& g) {
  return &*std::min_element(g.begin(), g.end(),
                            [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

TEST(LevelPlay, TheLevelListIsAuthoredForPlay) {
  apptest::GameSession session;
  ASSERT_TRUE(session.started);
  const auto& levels = apptest::GameSession::Manager().levels;
  ASSERT_GE(levels.size(), 20u);
  std::int32_t lastGoal = 0;
  int lastColours = 0;
  for (const game::LevelData& l : levels) {
    SCOPED_TRACE("level " + std::to_string(l.level));
    EXPECT_GT(l.goal, lastGoal) << "goals rise";
    lastGoal = l.goal;
    int colours = 0, total = 0;
    for (std::int32_t c : l.colourCounts) {
      colours += c > 0;
      total += c;
    }
    EXPECT_GE(colours, lastColours) << "colours never fall back";
    EXPECT_GE(colours, 3);
    lastColours = colours;
    EXPECT_GE(total, 36);
    EXPECT_LE(total, 80);
  }
  EXPECT_EQ(levels.front().colourCounts[3], 0) << "three colours to begin with";
  EXPECT_GT(levels.back().colourCounts[4], 0) << "five at the end";
}

TEST(LevelPlay, TheLargestGroupFirstWinsEveryLevel) {
  std::vector<Outcome> results = PlayAll(Largest);
  ASSERT_FALSE(results.empty());
  for (std::size_t i = 0; i < results.size(); ++i) EXPECT_TRUE(results[i].won) << "level " << i + 1;
}

TEST(LevelPlay, NeverTappingWinsNothing) {
  std::vector<Outcome> results = PlayAll(nullptr);
  ASSERT_FALSE(results.empty());
  for (std::size_t i = 0; i < results.size(); ++i) {
    EXPECT_FALSE(results[i].won) << "level " << i + 1;
    EXPECT_FALSE(results[i].decided) << "level " << i + 1 << " is still waiting for a tap";
    EXPECT_EQ(results[i].gain, 0) << "level " << i + 1;
  }
}

TEST(LevelPlay, TheSmallestGroupFirstLosesLaterLevels) {
  std::vector<Outcome> results = PlayAll(Smallest);
  ASSERT_FALSE(results.empty());
  int lostLater = 0;
  for (std::size_t i = results.size() / 2; i < results.size(); ++i) lostLater += !results[i].won;
  EXPECT_GE(lostLater, 3);
}

}  // namespace
