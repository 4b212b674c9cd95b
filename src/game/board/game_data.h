#pragma once
// The saved game state and one authored level.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/data/json.h"

namespace game {

struct GameData {
  std::int32_t levelIndex = 0;
  std::int32_t score = 0;
  std::int32_t curScore = 0;  // running score of the level in play; never saved
  bool soundOn = true;
  bool vibrateOn = true;

  // The saved form: exactly these four keys, in this order.
  struct Saved {
    std::int32_t levelIndex = 0;
    std::int32_t score = 0;
    bool soundOn = true;
    bool vibrateOn = true;
    BG_RECORD(Saved, levelIndex, score, soundOn, vibrateOn)
  };
  Saved ToSaved() const { return {levelIndex, score, soundOn, vibrateOn}; }
  void FromSaved(const Saved& s) {
    levelIndex = s.levelIndex;
    score = s.score;
    soundOn = s.soundOn;
    vibrateOn = s.vibrateOn;
  }
};

struct LevelData {
  static constexpr std::size_t kColours = 5;

  std::string levelName;
  std::int32_t level = 0;
  std::int32_t goal = 0;
  std::int32_t spare = 0;
  std::int32_t skin = 0;
  bool randomColours = false;
  // Where the board template comes from, and the template itself (owned by the resource cache).
  std::string boardPath;
  platform::Ref<const platform::GameObject> board;
  // Bubbles of colour 0 to 4 for random colouring; always kColours entries once loaded.
  std::vector<std::int32_t> colourCounts = std::vector<std::int32_t>(kColours, 0);

  // Shallow: the same board.
  LevelData Clone() const { return *this; }

  BG_RECORD(LevelData, levelName, level, goal, spare, skin, randomColours, (boardPath, "board"), colourCounts)
};

// The authored level list as an asset: {"levels": [level, ...]}.
struct LevelList {
  std::vector<LevelData> levels;
  BG_RECORD(LevelList, levels)
};

}  // namespace game
