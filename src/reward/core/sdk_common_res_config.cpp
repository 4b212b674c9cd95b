/*
 * Keeps the common views' table in one process-wide slot that Instance fills on demand and
 * GetConfig searches row by row. Reset empties the slot, so pointers handed out earlier, to the
 * table or its rows, must not be kept across it.
 */
#include "reward/core/sdk_common_res_config.h"

#include <memory>

#include "platform/core/process_wide.h"
#include "platform/data/resources.h"

namespace reward {

namespace {
std::unique_ptr<SDKCommonResConfig>& Loaded() {
  // The slot itself is never deleted, so it can still be reached while other statics are being
  // destroyed.
  static auto* slot = new std::unique_ptr<SDKCommonResConfig>();
  static platform::ResetOnUse reset;
  reset.Use([] { SDKCommonResConfig::Reset(); });
  return *slot;
}
}  // namespace

SDKCommonResConfig* SDKCommonResConfig::Instance() {
  auto& loaded = Loaded();
  if (loaded) return loaded.get();
  auto asset = platform::Resources::LoadTable<SDKCommonResConfig>(kResourcePath);
  if (!asset) return nullptr;
  loaded = std::make_unique<SDKCommonResConfig>(std::move(*asset));
  return loaded.get();
}

void SDKCommonResConfig::Reset() {
  Loaded().reset();
}

const SDKCommonUIConfig* SDKCommonResConfig::GetConfig(SceneCommonType type) const {
  for (const SDKCommonUIConfig& row : uiConfig) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

}  // namespace reward
