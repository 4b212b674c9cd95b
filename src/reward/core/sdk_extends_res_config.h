#pragma once
// The extensions' configuration asset: its share settings, which the bridge's invitation fills
// and sends whole.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/bridge_host.h"
#include "frame/locale/language_manager.h"
#include "platform/data/json.h"

namespace reward {

// Settings of the invitation share; the field names are the keys of the JSON the device receives.
using SDKExtendsShareConfig = bridge::ShareConfig;

struct ShareContent {
  frame::ECountryCode CountryCode = frame::ECountryCode::NONE;
  std::string content;
  BG_RECORD(ShareContent, CountryCode, content)
};

class SDKExtendsResConfig {
 public:
  static constexpr std::string_view kResourcePath = "config/SDKExtendsResConfig";

  // The loaded asset, or null (after one error line) when it cannot be loaded; a failed load is
  // tried again at the next use.
  static SDKExtendsResConfig* Instance();
  static void Reset();

  SDKExtendsShareConfig shareConfig;
  std::vector<ShareContent> ShareContents;
  BG_RECORD(SDKExtendsResConfig, shareConfig, ShareContents)
};

}  // namespace reward
