#pragma once
// What the bridge reaches above itself, in the reward layer, which stands on the bridge. The
// reward core fills these from reward::Install(); unset, each answers as an absent reward layer
// would.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/bridge_host.h"
#include "platform/core/hook.h"

namespace platform {
class Component;
}

namespace bridge::ports {

// Files the action in the host's callback registry and returns its id; absent without a host.
inline platform::Hook<std::optional<std::string>(TextAction)> Bind{"bridge: callback registry", std::nullopt};
// The persistent host object that delayed steps and requests run on.
inline platform::Hook<platform::Component*()> Host{"bridge: host object", nullptr};
// The synchronised clock, milliseconds since 1970 (UTC); BridgeHosts::NowMs falls back to the
// wall clock.
inline platform::Hook<std::int64_t()> NowMs{"bridge: synchronised clock", 0};
// Base address of the coin server.
inline platform::Hook<std::string()> CoinServerHost{"bridge: coin server host"};
// The login record's invite code; absent without a login.
inline platform::Hook<std::optional<std::string>()> InviteCode{"bridge: invite code", std::nullopt};
// The login settings record of the configuration asset as JSON, members by field name.
inline platform::Hook<std::string()> LoginConfigJson{"bridge: login settings", std::string("{}")};
// The login settings' `cversion`.
inline platform::Hook<std::string()> Cversion{"bridge: cversion"};
// The asset's share settings (kept by the reward layer) and share texts; null without the asset.
inline platform::Hook<ShareConfig*()> ShareSettings{"bridge: share settings", nullptr};
inline platform::Hook<std::vector<ShareContentEntry>()> ShareContents{"bridge: share texts"};
// The reward language manager's current country code.
inline platform::Hook<std::string()> CountryCode{"bridge: country code"};
// Opens the rating view.
inline platform::Hook<void()> ShowRateView{"bridge: rating view"};

}  // namespace bridge::ports
