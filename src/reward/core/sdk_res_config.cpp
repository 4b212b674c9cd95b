/*
 * Reads the table asset on first use and keeps the result until Reset. Instance first parses into
 * a private form whose audio rows hold paths, then moves the view rows over unchanged and loads
 * the clips. GetConfig searches the view rows from the front.
 */
#include "reward/core/sdk_res_config.h"

#include <memory>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/resources.h"

namespace reward {

namespace {

// The table as the asset writes it: audio clips as resource paths.
struct AudioRowAsset {
  SoundName name = SoundName::GameAward;
  SoundType format = SoundType::mp3;
  std::string clip;
  BG_RECORD(AudioRowAsset, name, format, clip)
};

struct TableAsset {
  std::vector<SDKUIConfig> uiConfig;
  std::vector<AudioRowAsset> audioConfig;
  BG_RECORD(TableAsset, uiConfig, audioConfig)
};

// The slot itself is never freed, so no destructor touches the table at process exit.
std::unique_ptr<SDKResConfig>& Loaded() {
  static auto* slot = new std::unique_ptr<SDKResConfig>();
  static platform::ResetOnUse reset;
  reset.Use([] { SDKResConfig::Reset(); });
  return *slot;
}

}  // namespace

SDKResConfig* SDKResConfig::Instance() {
  auto& loaded = Loaded();
  if (loaded) return loaded.get();
  auto asset = platform::Resources::LoadTable<TableAsset>(kResourcePath);
  if (!asset) {
    platform::Log::Error("scene view resource table missing: " + std::string(kResourcePath));
    return nullptr;
  }
  loaded = std::make_unique<SDKResConfig>();
  loaded->uiConfig = std::move(asset->uiConfig);
  for (const AudioRowAsset& row : asset->audioConfig) {
    std::shared_ptr<platform::AudioClip> clip;
    // A row without a path is kept with a null clip.
    if (!row.clip.empty()) clip = platform::Resources::Load<platform::AudioClip>(row.clip);
    loaded->audioConfig.push_back({row.name, row.format, std::move(clip)});
  }
  return loaded.get();
}

// Destroys the table, so pointers got earlier from Instance or GetConfig dangle afterwards.
void SDKResConfig::Reset() {
  Loaded().reset();
}

const SDKUIConfig* SDKResConfig::GetConfig(SceneType type) const {
  for (const SDKUIConfig& row : uiConfig) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

}  // namespace reward
