/*
 * Forwards the game's platform requests to static methods of one Java utility class. Requests take
 * one of two paths: JavaCall returns the result at once, or a fallback when the call fails, while
 * CallWithId binds the caller's action to an id and lets the answer come back later through that
 * id. Both use the class and activity looked up once in the constructor. Argument order is a
 * contract with the Java side, and the simulated device reads the same positions.
 */
#include "bridge/android/platform_util_android.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "bridge/bridge_host.h"
#include "bridge/ports.h"
#include "platform/core/log.h"

namespace bridge {

namespace {

using platform::JavaArgs;
using platform::JavaClass;
using platform::JavaObject;

// The map crosses to Java as a single string argument. The texts must be valid UTF-8, since dump()
// throws on anything else.
std::string MapJson(const TextMap& values) {
  return nlohmann::json(values).dump();
}

// Turns a failed lookup into an exception, so the constructor never leaves an object without its
// utility class.
JavaClass FindOrThrow(std::string_view name) {
  auto found = JavaClass::Find(std::string(name));
  if (!found) throw std::runtime_error("PlatformUtilAndroid: " + found.Error().message);
  return found.Value();
}

// Reads the activity from the static field of the player's activity class. This happens once, and
// the same object is passed to every later call that needs it.
JavaObject ReadActivity() {
  JavaClass activityClass = FindOrThrow(PlatformUtilAndroid::kPlayerActivityClassName);
  auto activity = activityClass.GetStatic<JavaObject>(PlatformUtilAndroid::kActivityField);
  if (!activity) throw std::runtime_error("PlatformUtilAndroid: " + activity.Error().message);
  return activity.Value();
}

}  // namespace

// Members are initialised in their declared order, so a missing utility class is reported before
// the activity is looked for.
PlatformUtilAndroid::PlatformUtilAndroid()
    : nativeHelper_(FindOrThrow(kUtilsClassName)), currentActivity_(ReadActivity()) {}

// The return type is deduced from the body, so this definition has to stand above its first use.
// JavaReturn chooses the C++ type for R; for text the callers receive an optional string.
template <class R>
auto PlatformUtilAndroid::JavaCall(std::string_view method, JavaArgs args) {
  auto result = nativeHelper_.CallStatic<R>(method, std::move(args));
  using T = typename platform::JavaReturn<R>::type;
  if (!result) {
    platform::Log::Warning("JavaCall failed: " + std::string(method) + " threw: " + result.Error().message);
    // The caller sees no difference between this fallback and a real false or 0; the warning in
    // the log is the only trace of the failure.
    return T{};
  }
  return result.Value();
}

// Ends in one of three ways: the call succeeds and the answer arrives later through the id, the
// call throws and the action hears the failure status, or there is no host and neither the call
// nor the action runs.
void PlatformUtilAndroid::CallWithId(std::string_view method, JavaArgs args, TextAction callback) {
  // A call that throws never answers by itself: its caller hears the failure status instead of
  // waiting for ever.
  TextAction onThrow = callback;
  std::optional<std::string> id = ports::Bind(std::move(callback));
  if (!id) {
    platform::Log::Error(std::string(method) + ": no host object to receive the answer; not called");
    return;
  }
  // The id goes after the method's own arguments because the receiving side takes the last
  // argument as the id.
  args.emplace_back(*id);
  auto result = nativeHelper_.CallStatic<void>(method, std::move(args));
  if (result) return;
  platform::Log::Warning("JavaCall failed: " + std::string(method) + " threw: " + result.Error().message);
  // Runs before CallWithId returns, unlike a normal answer, so a caller must be ready for its
  // action to run inside the request. The action may be empty, hence the test.
  if (onThrow) onThrow(std::string(kFailureStatus));
}

void PlatformUtilAndroid::GetLanguagesAndCountry(StringCallback callback) {
  CallWithId("GetLanguagesAndCountry", {}, std::move(callback));
}

void PlatformUtilAndroid::OpenLazada(const std::string& deeplink, const std::string& clickUrl) {
  // The activity takes position 0, so the two links sit at 1 and 2.
  JavaCall<void>("OpenLazada", {currentActivity_, deeplink, clickUrl});
}

bool PlatformUtilAndroid::ShowNativeAd(const std::string& pageName) {
  return JavaCall<bool>("ShowNativeAd", {pageName});
}

// The action is neither kept nor called; a caller must not wait for it.
void PlatformUtilAndroid::RequestIDFA(TextAction) {
  platform::Log::Info(std::string(kRequestIdfaLog));
}

void PlatformUtilAndroid::OpenGame(const std::string& pkgName, const std::string& clsName,
                                   const std::string& oneLinkUrl, TextAction callback) {
  // Positions are activity 0, package 1, class 2, link 3, and the callback id follows at 4.
  CallWithId("OpenGame", {currentActivity_, pkgName, clsName, oneLinkUrl}, std::move(callback));
}

void PlatformUtilAndroid::ShowMediationDebugger() {
  JavaCall<void>("ShowMediationDebugger", {currentActivity_});
}

void PlatformUtilAndroid::OpenWithdraw(const std::string& sysCode, TextAction callback) {
  CallWithId("OpenWithdraw", {currentActivity_, sysCode}, std::move(callback));
}

void PlatformUtilAndroid::OpenOKSpin(const std::string& placementId) {
  JavaCall<void>("OpenOKSpin", {placementId});
}

void PlatformUtilAndroid::GenerateCoinSysCode(const std::string& sysCode, TextAction callback) {
  CallWithId("GenerateCoinSysCode", {sysCode}, std::move(callback));
}

void PlatformUtilAndroid::HideBanner() {
  JavaCall<void>("HideBanner", {});
}

void PlatformUtilAndroid::AddUserScore(const std::string& sysCode, const std::string& coinCode,
                                       const std::string& backup, const std::string& coinCount,
                                       TextAction callback) {
  // No activity here, so sysCode is at 0 and the amount at 3. The amount travels as text, not as a
  // number.
  CallWithId("AddUserScore", {sysCode, coinCode, backup, coinCount}, std::move(callback));
}

void PlatformUtilAndroid::LoginAgain(TextAction callback) {
  CallWithId("LoginAgain", {}, std::move(callback));
}

void PlatformUtilAndroid::ShowBanner() {
  JavaCall<void>("ShowBanner", {});
}

void PlatformUtilAndroid::PlayAd(const std::string& adPlacement, const std::string& adType,
                                 const std::string& bannerType, TextAction callback) {
  CallWithId("PlayAd", {currentActivity_, adPlacement, adType, bannerType}, std::move(callback));
}

void PlatformUtilAndroid::SendEmail(const std::string& addresses, const std::string& title,
                                    const std::string& text) {
  JavaCall<void>("SendEmail", {currentActivity_, addresses, title, text});
}

void PlatformUtilAndroid::GetCoinConfigList(TextAction callback) {
  CallWithId("GetCoinConfigList", {}, std::move(callback));
}

void PlatformUtilAndroid::OpenRateGuide() {
  // The rating view is a hook of the game, so no Java call is made. The hook may be unset, and
  // calling it is then replaced by a log line.
  if (ports::ShowRateView.IsSet())
    ports::ShowRateView();
  else
    platform::Log::Info("OpenRateGuide: rating view");
}

void PlatformUtilAndroid::InitApplovinMax() {
  JavaCall<void>("InitApplovinMax", {currentActivity_});
}

void PlatformUtilAndroid::GetUserCoinInfo(const std::string& sysCode, TextAction callback) {
  CallWithId("GetUserCoinInfo", {sysCode}, std::move(callback));
}

void PlatformUtilAndroid::ReportAFEvent(const std::string& eventName, const TextMap& values) {
  // No id is sent, so nothing reports back whether the event arrived; ReportEvent is the variant
  // with an answer.
  JavaCall<void>("ReportAFEvent", {currentActivity_, eventName, MapJson(values)});
}

void PlatformUtilAndroid::SubUserScore(const std::string& sysCode, const std::string& coinCode,
                                       const std::string& backup, const std::string& coinCount,
                                       TextAction callback) {
  CallWithId("SubUserScore", {sysCode, coinCode, backup, coinCount}, std::move(callback));
}

void PlatformUtilAndroid::CopyToClipBoard(const std::string& content) {
  JavaCall<void>("CopyToClipBoard", {currentActivity_, content});
}

void PlatformUtilAndroid::InitOKSpin(const std::string& okSpinAppKey,
                                     const std::vector<std::string>& placementIds) {
  JavaCall<void>("InitOKSpin", {currentActivity_, okSpinAppKey, placementIds});
}

bool PlatformUtilAndroid::IsInstalled(const std::string& packageName) {
  return JavaCall<bool>("IsInstalled", {currentActivity_, packageName});
}

std::int32_t PlatformUtilAndroid::GetVersionCode() {
  // A result of 0 can also mean that the call failed.
  return JavaCall<std::int32_t>("GetVersionCode", {currentActivity_});
}

bool PlatformUtilAndroid::IsOKSpinReady(const std::string& placementId) {
  return JavaCall<bool>("IsOKSpinReady", {placementId});
}

void PlatformUtilAndroid::ReportUserProfile(const TextMap& userData, TextAction callback) {
  CallWithId("ReportUserProfile", {MapJson(userData)}, std::move(callback));
}

void PlatformUtilAndroid::SetAdLimitConfig(std::int32_t dailyAdLimit, std::int32_t userDailyAdNum) {
  // The current time in milliseconds goes ahead of the two limits, which are therefore at
  // positions 1 and 2.
  JavaCall<void>("SetAdLimitConfig", {BridgeHosts::NowMs(), dailyAdLimit, userDailyAdNum});
}

void PlatformUtilAndroid::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                                 TextAction callback) {
  CallWithId("GetUserCoinInfoSysCode", {sysCode, coinCode}, std::move(callback));
}

void PlatformUtilAndroid::ReportEvent(const std::string& eventName, const TextMap& values,
                                      TextAction callback) {
  CallWithId("ReportEvent", {eventName, MapJson(values)}, std::move(callback));
}

float PlatformUtilAndroid::GetFirstAdEcpm() {
  return JavaCall<float>("GetFirstAdEcpm", {currentActivity_});
}

std::optional<std::string> PlatformUtilAndroid::GetAdId() {
  // Three outcomes are kept apart: a real id is passed on, the all-zero id becomes the default
  // text, and a failed call gives no value.
  std::optional<std::string> id = JavaCall<std::string>("GetAdId", {});
  if (id && *id == kNoAdId) return std::string(kDefaultText);
  return id;
}

void PlatformUtilAndroid::HideNativeAd(bool isReload) {
  JavaCall<void>("HideNativeAd", {isReload});
}

std::optional<std::string> PlatformUtilAndroid::GetLazadaMacro(const std::string& token,
                                                               const std::string& eventId) {
  // A failed call gives no value, which differs from an empty macro.
  return JavaCall<std::string>("GetLazadaMacro", {currentActivity_, token, eventId});
}

void PlatformUtilAndroid::SDKInit(TextAction callback) {
  // The login settings are read at the moment of the call, so they have to be complete by then.
  CallWithId("SDKInit", {ports::LoginConfigJson()}, std::move(callback));
}

void PlatformUtilAndroid::Invite(TextAction callback) {
  // The share data is prepared first; without it nothing is registered and no call is made.
  std::optional<std::string> share = BridgeHosts::PrepareShare();
  if (!share) return;
  CallWithId("Invite", {currentActivity_, *share}, std::move(callback));
}

}  // namespace bridge
