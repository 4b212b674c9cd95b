#pragma once
// The one place that asks the device side for advertisements: rewarded and interstitial plays
// behind the loading overlay, with the device's event texts turned into the caller's per-event
// actions; the daily-limit view; the newcomer-welfare advertisement count; the banner hold
// counter; and the native advertisements that pages embed. All state is process-wide and lives on
// the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reward/core/scene_type.h"

namespace platform {
class GraphicRaycaster;
}

namespace reward {

enum class AdType : std::int32_t { reward = 0, Interstitial = 1, reward2 = 2 };
enum class BannerType : std::int32_t { size_32050 = 0, size_32090 = 1, size_30050 = 2, size_smart = 3 };
// The events of one advertisement play; the device side sends their value names.
enum class adCallbackType : std::int32_t {
  loadShow = 0,
  loadFail = 1,
  close = 2,
  click = 3,
  willShow = 4,
  willShowFail = 5,
  playFinish = 6,
  rewardFinish = 7,
  adLimit = 8,
};

// Value names; nothing for a value outside the enumeration.
std::optional<std::string_view> AdTypeName(AdType type);
std::optional<std::string_view> BannerTypeName(BannerType type);
std::optional<std::string_view> AdCallbackTypeName(adCallbackType type);
std::optional<adCallbackType> AdCallbackTypeFromName(std::string_view name);

class AdModel {
 public:
  // One play's actions per event; each runs at most once.
  using Callbacks = std::map<adCallbackType, std::function<void()>>;
  using NativeAction = std::function<void(bool shown)>;

  // The no-entrance text: no page is on top, or "the latest page" for ShowNative/HideNative.
  static constexpr std::string_view kNoEntrance = "";
  // Object names that the host object's native check treats as no page: overlays that sit above
  // pages without owning a native advertisement.
  static constexpr std::string_view kToastCanvasName = "QnToastCanvas";
  static constexpr std::string_view kGuideCanvasName = "QnGuideCanvas";
  static constexpr std::string_view kLogCanvasName = "QnLogCanvas";

  // The running play was already counted for the newcomer tasks.
  static bool isReward;
  // Banner hold counter: never above 1, no lower bound.
  static std::int32_t showBannerCount;
  // Stack of the pages that hold a native advertisement.
  static std::vector<std::string> CurrentNativeEntrances;
  // The page on top now; kNoEntrance when none.
  static std::string CurrentTopEntrance;
  // Per entrance, in registration order, the action told whether its native advertisement showed.
  static std::vector<std::pair<std::string, NativeAction>> CurrentNativeActions;

  // Entrance names that never touch the banner.
  static const std::vector<std::string>& BannerFilter();
  static const std::vector<std::string>& NativeFilter();
  // Decided at first use: whether the advertisement settings name a native unit.
  static bool IsShowNative();

  // Forgets all state; the next use decides IsShowNative again. Registered with the process state.
  static void Reset();

  static void Play(const std::string& adPlacement, AdType adType, BannerType bannerType,
                   Callbacks callbacks = {});
  // The actions of a rewarded play: `unrewarded` when it fails to load or to show or closes without
  // a reward, `rewarded` when it closes after one (a video played to its end counts). Callers add
  // what else they need.
  static Callbacks RewardedCallbacks(std::function<void()> unrewarded, std::function<void()> rewarded);

  // A page releases (ShowBanner) or takes (HideBanner) its hold on the banner.
  static void ShowBanner(std::string_view entrance);
  static void HideBanner(std::string_view entrance);

  // `raycaster` and `isShow` may be null.
  static void ShowNative(const std::string& entrance, const platform::GraphicRaycaster* raycaster,
                         NativeAction isShow = {});
  static void HideNative(const std::string& entrance);

  // The host object's per-frame step once it has found the page on top at the screen centre
  // (kNoEntrance when none): shows the latest page's native advertisement while that page is on
  // top and hides it while another covers it.
  static void CheckNativeTop(const std::string& topName);
};

}  // namespace reward
