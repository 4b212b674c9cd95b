#pragma once
// The one door to the device side: advertisements, the coin system, the reward layer's login,
// report events, offer wall, affiliate shop, sharing, e-mail, clipboard and device locale. Answers
// that come later arrive as callback messages routed by the callback registry.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/locale/platform_util.h"

namespace bridge {

using TextAction = std::function<void(const std::string&)>;
using TextMap = std::map<std::string, std::string>;

// Reply texts shared by both implementations and their callers.
inline constexpr std::string_view kDefaultText = "";
inline constexpr std::string_view kSeparator = "|";
inline constexpr std::string_view kSuccessStatus = "success";
inline constexpr std::string_view kFailureStatus = "fail";

// Advertisement events (value names of the callers' ad-callback type).
inline constexpr std::string_view kAdLoadShow = "loadShow";
inline constexpr std::string_view kAdRewardFinish = "rewardFinish";
inline constexpr std::string_view kAdClose = "close";
inline constexpr std::string_view kAdLimit = "adLimit";
inline constexpr std::string_view kAdLoadFail = "loadFail";

// Settings key that selects the off-device implementation (non-zero), read once at first use.
inline constexpr std::string_view kOffDeviceSettingKey = "bridge.offDevice";

class PlatformUtil : public frame::PlatformUtil {
 public:
  // In the order of the Android side's slots; GetLanguagesAndCountry comes from the frame.
  virtual void OpenLazada(const std::string& deeplink, const std::string& clickUrl) = 0;
  virtual bool ShowNativeAd(const std::string& pageName) = 0;
  virtual void RequestIDFA(TextAction callback) = 0;
  virtual void OpenGame(const std::string& pkgName, const std::string& clsName, const std::string& oneLinkUrl,
                        TextAction callback) = 0;
  virtual void ShowMediationDebugger() = 0;
  virtual void OpenWithdraw(const std::string& sysCode, TextAction callback) = 0;
  virtual void OpenOKSpin(const std::string& placementId) = 0;
  virtual void GenerateCoinSysCode(const std::string& sysCode, TextAction callback) = 0;
  virtual void HideBanner() = 0;
  virtual void AddUserScore(const std::string& sysCode, const std::string& coinCode,
                            const std::string& backup, const std::string& coinCount, TextAction callback) = 0;
  virtual void LoginAgain(TextAction callback) = 0;
  virtual void ShowBanner() = 0;
  virtual void PlayAd(const std::string& adPlacement, const std::string& adType,
                      const std::string& bannerType, TextAction callback) = 0;
  virtual void SendEmail(const std::string& addresses, const std::string& title, const std::string& text) = 0;
  virtual void GetCoinConfigList(TextAction callback) = 0;
  virtual void OpenRateGuide() = 0;
  virtual void InitApplovinMax() = 0;
  virtual void GetUserCoinInfo(const std::string& sysCode, TextAction callback) = 0;
  virtual void ReportAFEvent(const std::string& eventName, const TextMap& values) = 0;
  virtual void SubUserScore(const std::string& sysCode, const std::string& coinCode,
                            const std::string& backup, const std::string& coinCount, TextAction callback) = 0;
  virtual void CopyToClipBoard(const std::string& content) = 0;
  virtual void InitOKSpin(const std::string& okSpinAppKey, const std::vector<std::string>& placementIds) = 0;
  virtual bool IsInstalled(const std::string& packageName) = 0;
  virtual std::int32_t GetVersionCode() = 0;
  virtual bool IsOKSpinReady(const std::string& placementId) = 0;
  virtual void ReportUserProfile(const TextMap& userData, TextAction callback) = 0;
  virtual void SetAdLimitConfig(std::int32_t dailyAdLimit, std::int32_t userDailyAdNum) = 0;
  virtual void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                      TextAction callback) = 0;
  virtual void ReportEvent(const std::string& eventName, const TextMap& values, TextAction callback) = 0;
  virtual float GetFirstAdEcpm() = 0;
  // Absent when the device call failed.
  virtual std::optional<std::string> GetAdId() = 0;
  virtual void HideNativeAd(bool isReload) = 0;
  virtual std::optional<std::string> GetLazadaMacro(const std::string& token, const std::string& eventId) = 0;
  virtual void SDKInit(TextAction callback) = 0;
  virtual void Invite(TextAction callback) = 0;

  // The one bridge object: made on first use (the Android implementation, or the off-device one
  // when the setting selects it) and handed to the frame's language managers too. A construction
  // that fails throws and stores nothing.
  static PlatformUtil& GetInstance();
  // Tests install their own; null forgets the object and the setting's choice (the next
  // GetInstance reads the setting again and makes a new one).
  static void SetInstance(std::shared_ptr<PlatformUtil> instance);
};

}  // namespace bridge
