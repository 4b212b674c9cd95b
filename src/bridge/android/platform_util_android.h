#pragma once
// The platform interface on the phone: every operation is one static call on the Android utility
// class, with the callback id (registered before the call) passed last. Answers come back as the
// call's result or later as callback messages to the host object.
#include "bridge/platform_util.h"
#include "platform/java/java_side.h"

namespace bridge {

class PlatformUtilAndroid : public PlatformUtil {
 public:
  static constexpr std::string_view kPlayerActivityClassName = "com.bubblegame.player.PlayerActivity";
  static constexpr std::string_view kPlayerApplicationClassName = "com.bubblegame.player.PlayerApplication";
  static constexpr std::string_view kUtilsClassName = "com.bubblegame.bridge.PlatformUtils";
  static constexpr std::string_view kActivityField = "currentActivity";
  // What the Android side answers to GetAdId when it has no advertising id.
  static constexpr std::string_view kNoAdId = "00000000-0000-0000-0000-000000000000";
  static constexpr std::string_view kRequestIdfaLog = "RequestIDFA: not used on Android";

  // Throws std::runtime_error when the utility class or the activity is missing.
  PlatformUtilAndroid();

  void GetLanguagesAndCountry(StringCallback callback) override;
  void OpenLazada(const std::string& deeplink, const std::string& clickUrl) override;
  bool ShowNativeAd(const std::string& pageName) override;
  void RequestIDFA(TextAction callback) override;
  void OpenGame(const std::string& pkgName, const std::string& clsName, const std::string& oneLinkUrl,
                TextAction callback) override;
  void ShowMediationDebugger() override;
  void OpenWithdraw(const std::string& sysCode, TextAction callback) override;
  void OpenOKSpin(const std::string& placementId) override;
  void GenerateCoinSysCode(const std::string& sysCode, TextAction callback) override;
  void HideBanner() override;
  void AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                    const std::string& coinCount, TextAction callback) override;
  void LoginAgain(TextAction callback) override;
  void ShowBanner() override;
  void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string& bannerType,
              TextAction callback) override;
  void SendEmail(const std::string& addresses, const std::string& title, const std::string& text) override;
  void GetCoinConfigList(TextAction callback) override;
  void OpenRateGuide() override;
  void InitApplovinMax() override;
  void GetUserCoinInfo(const std::string& sysCode, TextAction callback) override;
  void ReportAFEvent(const std::string& eventName, const TextMap& values) override;
  void SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                    const std::string& coinCount, TextAction callback) override;
  void CopyToClipBoard(const std::string& content) override;
  void InitOKSpin(const std::string& okSpinAppKey, const std::vector<std::string>& placementIds) override;
  bool IsInstalled(const std::string& packageName) override;
  std::int32_t GetVersionCode() override;
  bool IsOKSpinReady(const std::string& placementId) override;
  void ReportUserProfile(const TextMap& userData, TextAction callback) override;
  void SetAdLimitConfig(std::int32_t dailyAdLimit, std::int32_t userDailyAdNum) override;
  void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                              TextAction callback) override;
  void ReportEvent(const std::string& eventName, const TextMap& values, TextAction callback) override;
  float GetFirstAdEcpm() override;
  std::optional<std::string> GetAdId() override;
  void HideNativeAd(bool isReload) override;
  std::optional<std::string> GetLazadaMacro(const std::string& token, const std::string& eventId) override;
  void SDKInit(TextAction callback) override;
  void Invite(TextAction callback) override;

 private:
  // One static call; a failure gives one warning and the type's fallback (false, 0, no text).
  template <class R>
  auto JavaCall(std::string_view method, platform::JavaArgs args);
  // Registers the action and makes the call with its id last; without a host: one error line,
  // no call, nothing registered.
  void CallWithId(std::string_view method, platform::JavaArgs args, TextAction callback);

  platform::JavaClass nativeHelper_;
  platform::JavaObject currentActivity_;
};

}  // namespace bridge
