#pragma once
// What the bridge reads of the reward layer, which stands on the bridge and so cannot be linked
// from here. The reward core installs it at start-up; tests install fakes. An empty member reads
// as absent.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridge/platform_util.h"
#include "platform/data/json.h"

namespace platform {
class Component;
}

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

struct BridgeHost {
  // Files the action in the host's callback registry and returns its id; absent without a host.
  std::function<std::optional<std::string>(TextAction)> bindCallBack;
  // The persistent host object that delayed steps and requests run on.
  std::function<platform::Component*()> host;
  // The synchronised clock, milliseconds since 1970 (UTC).
  std::function<std::int64_t()> nowMs;
  // Base address of the coin server.
  std::function<std::string()> coinServerHost;
  // The login record's invite code; absent without a login.
  std::function<std::optional<std::string>()> inviteCode;
  // The login settings record of the configuration asset as JSON, members by field name.
  std::function<std::string()> loginConfigJson;
  // The login settings' `cversion`.
  std::function<std::string()> cversion;
  // The asset's share settings (kept by the reward layer) and share texts; null without the asset.
  std::function<ShareConfig*()> shareConfig;
  std::function<std::vector<ShareContentEntry>()> shareContents;
  // The reward language manager's current country code.
  std::function<std::string()> countryCode;
  // Opens the rating view.
  std::function<void()> showRateView;
};

class BridgeHosts {
 public:
  static void Install(BridgeHost host);
  static const BridgeHost& Get();
  static void Reset() { Install({}); }

  static std::optional<std::string> Bind(TextAction action);
  static platform::Component* Host();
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
