/*
 * Reads the configuration asset into one process-wide object on first use, then loads the coin
 * pictures and sets the version. Reset destroys that object, so references taken from Instance end
 * there.
 */
#include "reward/core/sdk_config.h"

#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/resources.h"
#include "platform/render/render.h"

namespace reward {

namespace {
std::unique_ptr<SDKConfig>& Loaded() {
  static std::unique_ptr<SDKConfig> instance;
  static platform::ResetOnUse reset;
  reset.Use([] { SDKConfig::Reset(); });
  return instance;
}
}  // namespace

SDKConfig& SDKConfig::Instance() {
  std::unique_ptr<SDKConfig>& instance = Loaded();
  if (instance) return *instance;
  // Filled before the asset is read: a missing asset leaves the defaults in place and is not tried
  // again until Reset.
  instance = std::make_unique<SDKConfig>();
  std::optional<platform::json::Value> asset = platform::Resources::LoadJson(kResourcePath);
  if (!asset) {
    platform::Log::Error("reward configuration asset missing: " + std::string(kResourcePath));
  } else {
    platform::json::FromValue(*asset, *instance);
    for (CoinCodes& row : instance->currencyConfig) {
      if (!row.image.empty()) row.picture = platform::Resources::Load<platform::Sprite>(row.image);
    }
  }
  // SDK_VERSION is not among the record's fields, so it is set here on both paths.
  instance->SDK_VERSION = std::string(OvSDKVersion);
  return *instance;
}

void SDKConfig::Reset() {
  Loaded().reset();
}

}  // namespace reward
