#include "reward/core/ad_model.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <set>

#include "bridge/platform_util.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/ui/canvas.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/timer_manager.h"
#include "reward/core/user_score_info.h"

namespace reward {

bool AdModel::isReward = false;
std::int32_t AdModel::showBannerCount = 0;
std::vector<std::string> AdModel::CurrentNativeEntrances;
std::string AdModel::CurrentTopEntrance{AdModel::kNoEntrance};
std::vector<std::pair<std::string, AdModel::NativeAction>> AdModel::CurrentNativeActions;

namespace {

constexpr std::array<std::string_view, 3> kAdTypeNames{"reward", "Interstitial", "reward2"};
constexpr std::array<std::string_view, 4> kBannerTypeNames{"size_32050", "size_32090", "size_30050",
                                                           "size_smart"};
constexpr std::array<std::string_view, 9> kCallbackNames{"loadShow",   "loadFail",     "close",
                                                         "click",      "willShow",     "willShowFail",
                                                         "playFinish", "rewardFinish", "adLimit"};

template <std::size_t N>
std::optional<std::string_view> NameAt(const std::array<std::string_view, N>& names, std::int32_t value) {
  if (value < 0 || static_cast<std::size_t>(value) >= N) return std::nullopt;
  return names[static_cast<std::size_t>(value)];
}

std::string NameOrNumber(std::optional<std::string_view> name, std::int32_t value) {
  return name ? std::string(*name) : std::to_string(value);
}

struct Store {
  std::optional<bool> isShowNative;
  // Identifies the most recent play; answers of older plays leave its overlay alone.
  std::uint64_t latestPlay = 0;
};

Store& S() {
  static auto* store = new Store();
  return *store;
}

// Plain static fields, which callers may read and write before any other use: forgotten at every
// reset.
const bool kForgetsAds = [] {
  platform::ProcessState::OnEveryReset(&AdModel::showBannerCount, [] { AdModel::Reset(); });
  return true;
}();

// The class's first use decides whether native advertisements are in use.
void FirstUse() {
  Store& s = S();
  if (s.isShowNative) return;
  const auto& topOn = SDKConfig::Instance().loginConfig.topOnConfig;
  s.isShowNative = topOn && topOn->nativeUnitId != LoginConfig::kCommonDefault;
}

bridge::PlatformUtil* Bridge() {
  try {
    return &bridge::PlatformUtil::GetInstance();
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("AdModel: platform bridge unavailable: ") + e.what());
    return nullptr;
  }
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

auto FindNativeAction(std::string_view entrance) {
  auto& actions = AdModel::CurrentNativeActions;
  return std::find_if(actions.begin(), actions.end(),
                      [entrance](const auto& e) { return e.first == entrance; });
}

// One play: its type, its remaining actions and whether it was counted for the newcomer tasks.
struct PlayState {
  std::uint64_t id = 0;
  AdType adType = AdType::reward;
  AdModel::Callbacks callbacks;
  bool counted = false;
  bool answered = false;

  // The device never answered: only the loading view goes; a late event is handled as usual.
  void OnTimeout() {
    if (answered || id != S().latestPlay) return;
    platform::Log::Warning("AdModel: no answer to the advertisement play, loading view closed");
    SDKUIManager::Instance().HideView(SceneType::AdLoad);
  }

  void OnAnswer(const std::string& answer) {
    Store& s = S();
    answered = true;
    const bool latest = id == s.latestPlay;
    if (latest) SDKUIManager::Instance().HideView(SceneType::AdLoad);
    const auto event = AdCallbackTypeFromName(answer);
    if (!event) {
      platform::Log::Warning("AdModel: unknown advertisement event '" + answer + "' ignored");
      return;
    }
    if (*event == adCallbackType::adLimit && (adType == AdType::reward || adType == AdType::reward2)) {
      platform::Log::Info("AdModel: daily advertisement limit reached");
      SDKUIManager::Instance().ShowView(SceneType::AdLimit);
    }
    if ((*event == adCallbackType::playFinish || *event == adCallbackType::rewardFinish) && !counted) {
      counted = true;
      if (latest) AdModel::isReward = true;
      UserScoreInfo::AddNewcomerWelfareData(UserScoreInfo::NewcomerWelfareTaskType::ad_num, 1);
    }
    auto it = callbacks.find(*event);
    if (it == callbacks.end() || !it->second) return;
    // Out of the map before it runs, so an answer arriving while it runs cannot run it again.
    std::function<void()> action = std::move(it->second);
    callbacks.erase(it);
    action();
  }
};

}  // namespace

std::optional<std::string_view> AdTypeName(AdType type) {
  return NameAt(kAdTypeNames, static_cast<std::int32_t>(type));
}

std::optional<std::string_view> BannerTypeName(BannerType type) {
  return NameAt(kBannerTypeNames, static_cast<std::int32_t>(type));
}

std::optional<std::string_view> AdCallbackTypeName(adCallbackType type) {
  return NameAt(kCallbackNames, static_cast<std::int32_t>(type));
}

std::optional<adCallbackType> AdCallbackTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kCallbackNames.size(); ++i) {
    if (kCallbackNames[i] == name) return static_cast<adCallbackType>(i);
  }
  return std::nullopt;
}

const std::vector<std::string>& AdModel::BannerFilter() {
  // Value names of the SceneType views that never touch the banner.
  static const auto* filter =
      new std::vector<std::string>{"Log", "Loading", "FloatBox", "BubbleBox", "AdLoad"};
  return *filter;
}

const std::vector<std::string>& AdModel::NativeFilter() {
  static const auto* filter = new std::vector<std::string>{
      std::string(kToastCanvasName), std::string(kGuideCanvasName), std::string(kLogCanvasName)};
  return *filter;
}

bool AdModel::IsShowNative() {
  FirstUse();
  return *S().isShowNative;
}

void AdModel::Reset() {
  Store& s = S();
  s.isShowNative.reset();
  s.latestPlay = 0;
  isReward = false;
  showBannerCount = 0;
  CurrentNativeEntrances.clear();
  CurrentTopEntrance = std::string(kNoEntrance);
  CurrentNativeActions.clear();
}

AdModel::Callbacks AdModel::RewardedCallbacks(std::function<void()> unrewarded,
                                              std::function<void()> rewarded) {
  auto earned = std::make_shared<bool>(false);
  if (!unrewarded) unrewarded = [] {};
  Callbacks callbacks;
  callbacks[adCallbackType::loadShow] = [] {};
  callbacks[adCallbackType::loadFail] = unrewarded;
  callbacks[adCallbackType::willShowFail] = unrewarded;
  callbacks[adCallbackType::playFinish] = [earned] { *earned = true; };
  callbacks[adCallbackType::rewardFinish] = [earned] { *earned = true; };
  callbacks[adCallbackType::close] = [earned, unrewarded, rewarded = std::move(rewarded)] {
    if (*earned) {
      if (rewarded) rewarded();
    } else {
      unrewarded();
    }
  };
  return callbacks;
}

void AdModel::Play(const std::string& adPlacement, AdType adType, BannerType bannerType,
                   Callbacks callbacks) {
  FirstUse();
  platform::Log::Info("AdModel: Play " + adPlacement + " " +
                      NameOrNumber(AdTypeName(adType), static_cast<std::int32_t>(adType)));
  isReward = false;
  auto play = std::make_shared<PlayState>();
  play->id = ++S().latestPlay;
  play->adType = adType;
  play->callbacks = std::move(callbacks);
  SDKUIManager::Instance().ShowView(SceneType::AdLoad);
  bridge::PlatformUtil* platformUtil = Bridge();
  if (!platformUtil) {
    // No answer will ever come to close the overlay.
    SDKUIManager::Instance().HideView(SceneType::AdLoad);
    return;
  }
  platformUtil->PlayAd(adPlacement, std::to_string(static_cast<std::int32_t>(adType)),
                       NameOrNumber(BannerTypeName(bannerType), static_cast<std::int32_t>(bannerType)),
                       [play](const std::string& answer) { play->OnAnswer(answer); });
  if (play->answered) return;
  const float timeout = SDKConfig::Instance().adAnswerTimeout;
  // The timer only looks at the play when it runs out (timer ids start again after a reset).
  if (timeout > 0) TimerManager::Instance().CallActionDelta([play] { play->OnTimeout(); }, timeout, 1, 0);
}

void AdModel::ShowBanner(std::string_view entrance) {
  FirstUse();
  if (Contains(BannerFilter(), entrance)) return;
  if (showBannerCount < 1) ++showBannerCount;
  if (showBannerCount > 0) {
    if (bridge::PlatformUtil* platformUtil = Bridge()) platformUtil->ShowBanner();
  }
}

void AdModel::HideBanner(std::string_view entrance) {
  FirstUse();
  if (Contains(BannerFilter(), entrance)) return;
  --showBannerCount;
  if (bridge::PlatformUtil* platformUtil = Bridge()) platformUtil->HideBanner();
}

void AdModel::ShowNative(const std::string& entrance, const platform::GraphicRaycaster* raycaster,
                         NativeAction isShow) {
  if (!IsShowNative()) return;
  if (raycaster) CurrentTopEntrance = raycaster->gameObject().name();
  const bool named = entrance != kNoEntrance;
  if (named) {
    platform::Log::Info("AdModel: ShowNative " + entrance);
    CurrentNativeEntrances.push_back(CurrentTopEntrance);
    if (isShow && FindNativeAction(entrance) == CurrentNativeActions.end())
      CurrentNativeActions.emplace_back(entrance, std::move(isShow));
  }
  bool shown = false;
  if (bridge::PlatformUtil* platformUtil = Bridge()) shown = platformUtil->ShowNativeAd(entrance);
  NativeAction action;
  if (named) {
    auto it = FindNativeAction(entrance);
    if (it != CurrentNativeActions.end()) action = it->second;
  } else if (!CurrentNativeActions.empty()) {
    action = CurrentNativeActions.back().second;
  }
  if (action) action(shown);
}

void AdModel::HideNative(const std::string& entrance) {
  FirstUse();
  if (CurrentNativeEntrances.empty()) return;
  const bool named = entrance != kNoEntrance;
  if (named) {
    platform::Log::Info("AdModel: HideNative " + entrance);
    auto it = FindNativeAction(entrance);
    if (it != CurrentNativeActions.end()) CurrentNativeActions.erase(it);
    CurrentNativeEntrances.pop_back();
    CurrentTopEntrance =
        CurrentNativeEntrances.empty() ? std::string(kNoEntrance) : CurrentNativeEntrances.back();
  } else {
    platform::Log::Info("AdModel: HideNative (covered)");
  }
  if (bridge::PlatformUtil* platformUtil = Bridge()) platformUtil->HideNativeAd(named);
}

void AdModel::CheckNativeTop(const std::string& topName) {
  FirstUse();
  if (CurrentNativeEntrances.empty()) return;
  const std::string name = Contains(NativeFilter(), topName) ? std::string(kNoEntrance) : topName;
  if (name == CurrentTopEntrance) return;
  CurrentTopEntrance = name;
  if (name == CurrentNativeEntrances.back()) {
    ShowNative(std::string(kNoEntrance), nullptr);
  } else {
    HideNative(std::string(kNoEntrance));
  }
}

}  // namespace reward
