#pragma once
// The game's controller: the level list, the saved game state, the root canvas, the board's shared
// templates, the tap switch and the bubble under the pointer. Loads and saves the save file, picks
// the level to play and opens the loading screen. One per scene; main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/game_data.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/process_wide.h"
#include "platform/core/scene.h"

namespace platform {
class AudioClip;
class Camera;
class Canvas;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class Bubble;

class GameManager : public platform::Component {
 public:
  static constexpr std::string_view kCanvasName = "Canvas";
  static constexpr std::string_view kBubbleBombParentName = "BubbleBombParent";
  static constexpr std::string_view kExplosionParentName = "ExplosionParent";
  static constexpr std::string_view kSaveFileName = "gamedata.json";
  static constexpr std::string_view kDefaultLevelsPath = "levels/levels";
  static constexpr int kBubbleBombPreload = 20;
  static constexpr float kAccTimeScale = 100.0f;
  // Goal of a derived level: the last authored goal + kGoalStep x level + kGoalOffset.
  static constexpr std::int64_t kGoalStep = 2200;
  static constexpr std::int64_t kGoalOffset = -57200;
  static void Bind(platform::Binding<GameManager>& b);

  static GameManager* I() { return instance_.Get(); }

  platform::Vector2 force = {10, 10};
  platform::Ref<platform::Transform> canvasRoot;
  platform::Ref<const platform::GameObject> scoreText;
  std::vector<LevelData> levels;
  GameData gameData;
  platform::Ref<platform::GameObject> victory;
  bool canTap = false;
  platform::Ref<platform::RectTransform> canvasRect;
  platform::Ref<Bubble> hovered;
  std::shared_ptr<platform::AudioClip> bgm;
  platform::Ref<const platform::GameObject> bubbleBomb;
  platform::Ref<platform::Transform> explosionParent;
  platform::Ref<platform::Transform> bubbleBombParent;

  // Authored: where the level list and the two templates come from when not set otherwise.
  std::string levelsPath = std::string(kDefaultLevelsPath);
  std::string scoreTextPath;
  std::string bubbleBombPath;

  static std::int32_t currentLevel();
  static std::int32_t ClampToInt32(std::int64_t v);
  static void Load();
  static void Save();
  static std::filesystem::path SavePath();

  LevelData GetCurrentLevel() const;
  std::int32_t GetConfigLevel(std::int32_t level) const;

  static platform::Vector2 WorldToUIPoint(const platform::Canvas& rootCanvas, const platform::Camera* main,
                                          const platform::RectTransform& rt, platform::Vector3 worldPos);

  static bool ACC() { return acc_; }
  static void SetACC(bool on);
  static bool DEBUG() { return debug_; }
  static void SetDEBUG(bool on);
  // Both switches off, at normal speed (the start-up component does this).
  static void ResetSwitches();

  // The level list of a table asset ({"levels": [...]}), boards loaded; empty (logged) when missing.
  static std::vector<LevelData> LoadLevels(std::string_view path);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The last moment the process is sure to see before a background kill: the state is saved.
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pause) override;

 private:
  static inline platform::Ref<GameManager> instance_;
  static inline bool acc_ = false;
  static inline bool debug_ = false;
  // Both switches go off with the process state.
  static inline platform::ResetOnUse switchesReset_;
};

// Adds the board's components to the template registry; call once at start-up.
void RegisterBoardComponents();

}  // namespace game
