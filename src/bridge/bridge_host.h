#pragma once
// The share settings that the invite call writes, and the helpers the bridge's two sides share.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridge/platform_util.h"
#include "platform/data/json.h"

namespace bridge {

// The share settings of the extensions' configuration asset, written whole into the invite call.
struct ShareConfig {
  std::string OneLinkId_Android;
  std::string OneLinkId;
  std::string ShareContentDefault;
  std::string ShareContent;
  std::string inviteCode;
  BG_RECORD(ShareConfig, OneLinkId_Android, OneLinkId, ShareContentDefault, ShareContent, inviteCode)
};

struct ShareContentEntry {
  std::string CountryCode;
  std::string content;
};

class BridgeHosts {
 public:
  // The synchronised clock, or the wall clock while the reward layer is not linked.
  static std::int64_t NowMs();

  // Fills the share settings for an invite (invite code, the country's share text) and returns
  // their JSON; absent, after one error line, without the login or the asset.
  static std::optional<std::string> PrepareShare();
};

// The last entry of the country whose content is not blank (kept untrimmed), else the default.
std::string ChooseShareText(const std::vector<ShareContentEntry>& entries, const std::string& countryCode,
                            const std::string& defaultText);

// JSON text for replies and arguments: a "|" inside strings is written as \u007c so that the
// callers' split at "|" keeps the data whole.
std::string BarSafe(std::string json);

}  // namespace bridge
