/*
 * Starts the game and keeps its progress between runs. Awake fills the level list and templates
 * from their authored paths, publishes this object as the instance, finds the canvas and loads the
 * save file; Start then opens the loading screen, whose callback swaps it for the main screen.
 * Load, Save and currentLevel go through that instance, so without one they only warn or return 0.
 * Progress beyond the level list reuses earlier entries with a goal computed from the level
 * number. The state is written on destroy, on loss of focus and on pause.
 */
#include "game/board/game_manager.h"

#include <algorithm>
#include <limits>

#include "frame/audio/game_audio_manager.h"
#include "frame/object_pool.h"
#include "frame/ports.h"
#include "game/board/bubble.h"
#include "game/screens/ui_load.h"
#include "game/screens/ui_main.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"
#include "platform/media/audio_clip.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_util.h"

namespace game {

namespace {

void SetTargetFrameRate() {
  platform::Engine::Current().time().targetFrameRate = 60;
}

}  // namespace

std::int32_t GameManager::ClampToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::int32_t GameManager::currentLevel() {
  GameManager* gm = I();
  return gm ? gm->gameData.levelIndex : 0;
}

std::filesystem::path GameManager::SavePath() {
  return platform::Files::PersistentDataPath() / std::string(kSaveFileName);
}

void GameManager::Load() {
  GameManager* gm = I();
  if (!gm) {
    platform::Log::Warning("GameManager.Load: no game manager");
    return;
  }
  const std::filesystem::path path = SavePath();
  if (!platform::Files::FileExists(path)) return;
  std::optional<std::string> text = platform::Files::ReadText(path);
  // A file that exists but could not be read becomes an empty parse result, so it takes the same
  // branch as broken JSON or a root that is not an object.
  auto doc = text ? platform::json::Parse(*text) : platform::json::Parsed<platform::json::Value>{};
  if (!doc || !doc->is_object()) {
    // Keep a copy before play starts afresh: the next save replaces the file, and with it the only
    // record of the progress.
    std::filesystem::path bad = path;
    bad += ".bad";
    const bool kept = text && platform::Files::WriteText(bad, *text);
    platform::Log::Warning("GameManager.Load: unreadable save file " + path.string() +
                           (doc.error.empty() ? std::string() : ": " + doc.error) +
                           (kept ? "; kept as " + bad.string() : std::string("; no copy could be kept")) +
                           "; starting from the first level");
    return;
  }
  GameData::Saved saved;
  platform::json::FromValue(*doc, saved);
  if (saved.levelIndex < 0) {
    platform::Log::Warning("GameManager.Load: negative level index " + std::to_string(saved.levelIndex) +
                           " in the save file; starting from the first level");
    saved.levelIndex = 0;
  }
  GameData loaded;
  loaded.FromSaved(saved);
  gm->gameData = loaded;
}

void GameManager::Save() {
  GameManager* gm = I();
  if (!gm) {
    platform::Log::Warning("GameManager.Save: no game manager");
    return;
  }
  const std::filesystem::path path = SavePath();
  // The write is atomic, so a failure leaves the last good file; the next save tries again.
  if (!platform::Files::WriteText(path, platform::json::Write(gm->gameData.ToSaved())))
    platform::Log::Error("GameManager.Save: could not write " + path.string());
}

// Inside the list the index stands for itself; past the end it cycles through the entries from
// index 2 on. With 10 entries, b is 2 and m is 8, so level 10 gives 2, level 17 gives 9 and level
// 18 gives 2 again. Three entries repeat the last one, two alternate between 0 and 1. An empty
// list also returns 0, so a caller must check for that before indexing.
std::int32_t GameManager::GetConfigLevel(std::int32_t level) const {
  const auto n = static_cast<std::int32_t>(levels.size());
  if (n <= 0) return 0;
  if (level < 0) level = 0;
  if (level < n) return level;
  const std::int32_t b = n > 2 ? 2 : n / 2 - 1;
  std::int32_t m = n - b;
  if (m < 2) m = 1;
  // A list of one has no cycle to speak of; stay inside it.
  return std::clamp(b + (level - n) % m, 0, n - 1);
}

// Past the list, the entry picked by GetConfigLevel lends its content while level and goal are
// replaced: index 30 after a 30-entry list is level 31, with a goal 2200 x 31 - 57200 = 11000
// above the last entry's. An empty list gives a LevelData with just the level number filled in.
LevelData GameManager::GetCurrentLevel() const {
  const std::int32_t i = std::max(gameData.levelIndex, 0);
  if (levels.empty()) {
    platform::Log::Error("GameManager.GetCurrentLevel: the level list is empty");
    LevelData none;
    none.level = ClampToInt32(static_cast<std::int64_t>(i) + 1);
    return none;
  }
  if (static_cast<std::size_t>(i) < levels.size()) return levels[static_cast<std::size_t>(i)].Clone();
  LevelData data = levels[static_cast<std::size_t>(GetConfigLevel(i))].Clone();
  // Widened before adding 1, since the highest 32-bit index would overflow; the goal is likewise
  // summed in 64 bits and then clamped.
  const std::int64_t level = static_cast<std::int64_t>(i) + 1;
  data.level = ClampToInt32(level);
  data.goal = ClampToInt32(static_cast<std::int64_t>(levels.back().goal) + kGoalStep * level + kGoalOffset);
  return data;
}

// The branches return different spaces. An overlay canvas gives the screen point seen through main
// and ignores rt; other modes give a point local to rt through the canvas's own camera and ignore
// main. A missing main or a failed conversion gives (0, 0), which looks the same as a real point
// there.
platform::Vector2 GameManager::WorldToUIPoint(const platform::Canvas& rootCanvas,
                                              const platform::Camera* main, const platform::RectTransform& rt,
                                              platform::Vector3 worldPos) {
  if (rootCanvas.renderMode == platform::RenderMode::ScreenSpaceOverlay) {
    if (!main) return {};
    const platform::Vector3 s = main->WorldToScreenPoint(worldPos);
    return {s.x, s.y};
  }
  const platform::Camera* cam = rootCanvas.worldCamera.Get();
  const platform::Vector2 screen = platform::RectTransformUtility::WorldToScreenPoint(cam, worldPos);
  platform::Vector2 local;
  if (!platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, cam, local)) return {};
  return local;
}

void GameManager::SetACC(bool on) {
  switchesReset_.Use([] { ResetSwitches(); });
  acc_ = on;
  platform::Engine::Current().time().timeScale = on ? kAccTimeScale : 1.0f;
  platform::Log::Info(std::string("GameManager.ACC ") + (on ? "on" : "off"));
}

void GameManager::SetDEBUG(bool on) {
  switchesReset_.Use([] { ResetSwitches(); });
  debug_ = on;
  platform::Log::Info(std::string("GameManager.DEBUG ") + (on ? "on" : "off"));
}

void GameManager::ResetSwitches() {
  // Speed is put back only if ACC had raised it, so a time scale set elsewhere is kept; acc_ must
  // be read here before it is cleared. The engine check covers a reset that runs when no engine
  // exists.
  if (acc_ && platform::Engine::HasCurrent()) platform::Engine::Current().time().timeScale = 1.0f;
  acc_ = false;
  debug_ = false;
}

std::vector<LevelData> GameManager::LoadLevels(std::string_view path) {
  std::optional<LevelList> list = platform::Resources::LoadTable<LevelList>(path);
  if (!list) {
    platform::Log::Error("GameManager: no level list at " + std::string(path));
    return {};
  }
  for (LevelData& l : list->levels) {
    if (l.colourCounts.size() != LevelData::kColours) {
      platform::Log::Warning("GameManager: level " + std::to_string(l.level) + " has " +
                             std::to_string(l.colourCounts.size()) + " colour counts; using " +
                             std::to_string(LevelData::kColours));
      // Missing counts become 0 and extra ones are cut off, so every level leaves here with
      // exactly kColours of them.
      l.colourCounts.resize(LevelData::kColours, 0);
    }
    if (!l.boardPath.empty()) l.board = platform::Resources::LoadTemplate(l.boardPath);
  }
  // Levels past the list repeat from the third entry on; with fewer than two there is no cycle.
  if (list->levels.size() < 2) {
    platform::Log::Error("GameManager: the level list at " + std::string(path) + " has " +
                         std::to_string(list->levels.size()) + " entries; at least 2 are needed");
  }
  return std::move(list->levels);
}

void GameManager::Awake() {
  // Authored through paths when the scene gives none directly.
  if (levels.empty() && !levelsPath.empty()) levels = LoadLevels(levelsPath);
  if (!scoreText && !scoreTextPath.empty()) scoreText = platform::Resources::LoadTemplate(scoreTextPath);
  if (!bubbleBomb && !bubbleBombPath.empty()) bubbleBomb = platform::Resources::LoadTemplate(bubbleBombPath);

  // Must come before Load, which finds this object through I() and would otherwise give up with a
  // warning.
  instance_ = platform::Ref<GameManager>(this);

  if (platform::GameObject* canvas = platform::GameObject::Find(kCanvasName)) {
    canvasRoot = platform::Ref<platform::Transform>(&canvas->transform());
    canvasRect = platform::Ref<platform::RectTransform>(canvas->rectTransform());
  } else {
    platform::Log::Warning("GameManager: no root canvas named " + std::string(kCanvasName));
  }
  Load();
  if (canvasRoot) {
    bubbleBombParent = platform::Ref<platform::Transform>(canvasRoot->Find(kBubbleBombParentName));
    explosionParent = platform::Ref<platform::Transform>(canvasRoot->Find(kExplosionParentName));
  }
  if (bubbleBomb) {
    frame::ObjectPoolManager::Preload(*bubbleBomb, kBubbleBombPreload, bubbleBombParent.Get());
  } else {
    platform::Log::Warning("GameManager: no burst effect template");
  }
  SetTargetFrameRate();
}

void GameManager::Start() {
  UILoad::Show();
  if (UILoad* load = UILoad::I()) {
    load->Load([] {
      UILoad::Hide();
      UIMain::Show();
    });
  } else {
    platform::Log::Warning("GameManager: no loading screen to load with");
  }
  if (bgm) frame::GameAudioManager::Play(bgm, 1.0f, true);
}

void GameManager::OnDestroy() {
  // A later GameManager may have taken over the instance in its Awake; this one must then neither
  // save nor clear it. Save comes before Reset because it reads the state through the instance.
  if (instance_.Get() != this) return;
  Save();
  instance_.Reset();
}

void GameManager::OnApplicationFocus(bool focus) {
  if (!focus && instance_.Get() == this) Save();
}

void GameManager::OnApplicationPause(bool pause) {
  if (pause && instance_.Get() == this) Save();
}

// The keys scoreText and bubbleBomb fill the path strings, not the template refs of the same name;
// Awake turns the paths into templates.
void GameManager::Bind(platform::Binding<GameManager>& b) {
  b.Field("force", &GameManager::force)
      .Field("levelsPath", &GameManager::levelsPath)
      .Field("scoreText", &GameManager::scoreTextPath)
      .Field("victory", &GameManager::victory)
      .Field("bgm", &GameManager::bgm)
      .Field("bubbleBomb", &GameManager::bubbleBombPath);
}
BG_REGISTER_COMPONENT(GameManager);

}  // namespace game
