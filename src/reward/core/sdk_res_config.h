#pragma once
// The scene views' resource table: one row per SceneType with its template, sorting layer and
// layer of views (ShowType), and the reward audio's clips. Loaded from the assets on first use.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/reward_audio.h"
#include "reward/core/scene_type.h"

namespace reward {

// The sorting layer of a view row that names none: reward views draw and take hits above the game.
inline constexpr std::string_view kRewardSortingLayer = "Reward";

// Which base order a scene view starts from.
enum class ShowType : std::int32_t { Free = 0, Bottom = 1, Top = 2 };
BG_ENUM(ShowType, Free, Bottom, Top)

struct SDKUIConfig {
  SceneType type = SceneType::None;
  // The template's resource path.
  std::string view;
  std::string sortingLayer{kRewardSortingLayer};
  ShowType showType = ShowType::Free;
  BG_RECORD(SDKUIConfig, type, view, sortingLayer, showType)
};

class SDKResConfig {
 public:
  static constexpr std::string_view kResourcePath = "config/SDKResConfig";

  // The loaded table, or null (after one error line) when it cannot be loaded; a failed load is
  // tried again at the next use.
  static SDKResConfig* Instance();
  // Forgets the loaded table (tests).
  static void Reset();

  // The first row of the type, or null.
  const SDKUIConfig* GetConfig(SceneType type) const;

  std::vector<SDKUIConfig> uiConfig;
  // Each row's clip is loaded with the table.
  std::vector<SDKAudioConfig> audioConfig;
};

}  // namespace reward
