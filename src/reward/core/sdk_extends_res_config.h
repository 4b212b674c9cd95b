#pragma once
// The extensions' configuration asset: one view row per ExtendsSceneType with its template and
// sorting layer, and the share settings, which the bridge's invitation fills and sends whole.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/bridge_host.h"
#include "frame/locale/language_manager.h"
#include "platform/data/json.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_res_config.h"

namespace reward {

// Settings of the invitation share; the field names are the keys of the JSON the device receives.
using SDKExtendsShareConfig = bridge::ShareConfig;

struct ShareContent {
  frame::ECountryCode CountryCode = frame::ECountryCode::NONE;
  std::string content;
  BG_RECORD(ShareContent, CountryCode, content)
};

struct SDKExtendsUIConfig {
  ExtendsSceneType type = ExtendsSceneType::None;
  std::string view;
  std::string sortingLayer{kRewardSortingLayer};
  BG_RECORD(SDKExtendsUIConfig, type, view, sortingLayer)
};

class SDKExtendsResConfig {
 public:
  static constexpr std::string_view kResourcePath = "config/SDKExtendsResConfig";

  // The loaded asset, or null (after one error line) when it cannot be loaded; a failed load is
  // tried again at the next use.
  static SDKExtendsResConfig* Instance();
  static void Reset();

  const SDKExtendsUIConfig* GetConfig(ExtendsSceneType type) const;

  std::vector<SDKExtendsUIConfig> uiConfig;
  SDKExtendsShareConfig shareConfig;
  std::vector<ShareContent> ShareContents;
  BG_RECORD(SDKExtendsResConfig, uiConfig, shareConfig, ShareContents)
};

}  // namespace reward
