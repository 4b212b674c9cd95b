#pragma once
// The desktop's stand-in for the Android utility class: answers every operation of the bridge on
// the simulated Android side, from a local desktop profile (a JSON file; built-in defaults when
// it is absent or unreadable). Replies go to the host object one frame later, as the device does.
//
// Profile members (all optional): userId, countryCode, inviteCode, deviceId, currency, symbol,
// locale ("lang-COUNTRY"), configDto (object, passed into the login record; by default every
// feature switch is 0), header (text),
// adEvents (object: ad type text to an array of event names), adId (text; the no-id text by
// default), affiliateMacro (text: the affiliate tracking macro; empty by default), coins
// (array of coin systems: sysCode, configName, icon, withdrawAble, convertCoin and the starting balance coin;
// the device answers the coin operations from them), installedPackages (array of package names the installed
// check answers true for; none by default), okSpinReady (array of the outside offer-wall service's
// placement ids that answer ready; none by default).
#include <filesystem>
#include <optional>
#include <string>

#include "platform/java/simulated_android.h"

namespace bridge {

// Settings key naming the desktop profile file; without it the assets' profile is used when the
// assets have one.
inline constexpr std::string_view kDesktopProfileSettingKey = "bridge.desktopProfile";
inline constexpr std::string_view kDesktopProfileAsset = "desktop/profile.json";

// Registers the activity and utility classes and every operation on `side`.
void InstallSimulatedDevice(platform::SimulatedAndroidSide& side,
                            const std::optional<std::filesystem::path>& profile);

// On the desktop, where the simulated Android side stands in for the device, installs the simulated
// device with the profile the settings name, else the assets' profile. Nothing on another side,
// when the side already has the utility class, or when the settings choose the off-device bridge.
void InstallDesktopDevice();

}  // namespace bridge
