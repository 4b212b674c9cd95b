#pragma once
// The platform interface without a device side: advertisements answered locally with spacing and
// a daily limit, the four coin queries sent straight to the coin server, links in the browser,
// fixed answers for the rest.
#include <chrono>
#include <functional>

#include "bridge/platform_util.h"

namespace bridge {

class PlatformUtilDefault : public PlatformUtil {
 public:
  using LocalClock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr float kAdSpacingSeconds = 18;
  static constexpr std::string_view kDailyAdLimitKey = "bridge.dailyAdLimit";
  static constexpr std::string_view kUserDailyAdNumKey = "bridge.userDailyAdNum";
  static constexpr std::string_view kSetAdConfigTodayKey = "bridge.setAdConfigToday";
  static constexpr std::string_view kNotAvailable = "PlatformUtilDefault: not available off the device";
  static constexpr std::string_view kCoinFailurePrefix = "Coin request failed: ";
  static constexpr std::string_view kMacroLead = "&sub_token=";
  static constexpr std::string_view kMacroInfix = "&sub_event=";
  static constexpr std::string_view kUserCoinPath = "/coin/user/info";
  static constexpr std::string_view kGenerateCodePath = "/coin/sys/generate";
  static constexpr std::string_view kUserCoinSysCodePath = "/coin/user/info/code";
  static constexpr std::string_view kCoinConfigListPath = "/coin/sys/list";

  // Only the developer scene reads and writes it.
  static inline bool IsNewUser = false;

  // The device's local clock; tests replace it. Empty restores the system clock.
  static void SetLocalClock(LocalClock clock);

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

  // The reply to a coin query's envelope: the success prefix and the answered member (or all of
  // `data` when the member is empty), else the failure status after one log line.
  static std::string CoinReply(const std::string& replyText, std::string_view member);

 private:
  void CoinRequest(std::string_view path, std::string body, std::string member, TextAction callback);
  void FinishAd(const std::string& adType, const TextAction& callback);

  std::chrono::system_clock::time_point lastShowAdTime{};  // epoch: the first ad is never delayed
};

}  // namespace bridge
