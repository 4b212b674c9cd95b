/*
 * Keeps the extensions' asset in one process-wide slot, filled by Instance and emptied by Reset.
 * Callers must handle a null table as well as a null row, and drop both pointers at a Reset.
 */
#include "reward/core/sdk_extends_res_config.h"

#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/resources.h"

namespace reward {

namespace {
std::unique_ptr<SDKExtendsResConfig>& Loaded() {
  static auto* slot = new std::unique_ptr<SDKExtendsResConfig>();
  static platform::ResetOnUse reset;
  reset.Use([] { SDKExtendsResConfig::Reset(); });
  return *slot;
}
}  // namespace

SDKExtendsResConfig* SDKExtendsResConfig::Instance() {
  auto& loaded = Loaded();
  if (loaded) return loaded.get();
  std::optional<platform::json::Value> asset = platform::Resources::LoadJson(kResourcePath);
  if (!asset) {
    platform::Log::Error("extensions configuration asset missing: " + std::string(kResourcePath));
    return nullptr;
  }
  // The slot is filled only once the asset has been read, which is what lets a failed load be
  // tried again.
  loaded = std::make_unique<SDKExtendsResConfig>();
  platform::json::FromValue(*asset, *loaded);
  return loaded.get();
}

void SDKExtendsResConfig::Reset() {
  Loaded().reset();
}

// The first row of the type wins; the pointer leads into uiConfig and ends when that list changes.
const SDKExtendsUIConfig* SDKExtendsResConfig::GetConfig(ExtendsSceneType type) const {
  for (const SDKExtendsUIConfig& row : uiConfig) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

}  // namespace reward
