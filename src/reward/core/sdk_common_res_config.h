#pragma once
// The common views' resource table: one row per SceneCommonType with its template and sorting
// layer. Loaded from the assets on first use.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_res_config.h"

namespace reward {

struct SDKCommonUIConfig {
  SceneCommonType type = SceneCommonType::Withdraw;
  std::string view;
  std::string sortingLayer{kRewardSortingLayer};
  BG_RECORD(SDKCommonUIConfig, type, view, sortingLayer)
};

class SDKCommonResConfig {
 public:
  static constexpr std::string_view kResourcePath = "config/SDKCommonResConfig";

  // The loaded table, or null when it cannot be loaded (no log line: the missing row says it); a
  // failed load is tried again at the next use.
  static SDKCommonResConfig* Instance();
  static void Reset();

  const SDKCommonUIConfig* GetConfig(SceneCommonType type) const;

  std::vector<SDKCommonUIConfig> uiConfig;
  BG_RECORD(SDKCommonResConfig, uiConfig)
};

}  // namespace reward
