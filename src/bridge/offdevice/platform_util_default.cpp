#include "bridge/offdevice/platform_util_default.h"

#include <charconv>
#include <ctime>

#include <nlohmann/json.hpp>

#include "bridge/bridge_host.h"
#include "bridge/ports.h"
#include "frame/net/net_utils.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/data/settings.h"
#include "platform/system/clipboard.h"
#include "platform/system/open_url.h"

namespace bridge {

namespace {

using Clock = std::chrono::system_clock;

PlatformUtilDefault::LocalClock& LocalClockSlot() {
  static auto* clock = new PlatformUtilDefault::LocalClock();
  return *clock;
}

Clock::time_point LocalNow() {
  return LocalClockSlot() ? LocalClockSlot()() : Clock::now();
}

bool IsCountedType(const std::string& adType) {
  return adType == "0" || adType == "2";
}

void NotAvailable() {
  platform::Log::Info(std::string(PlatformUtilDefault::kNotAvailable));
}

// 1 to 366, of the synchronised clock (UTC).
int DayOfYear(std::int64_t ms) {
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  return tm.tm_yday + 1;
}

void OpenLink(const std::string& url, std::string_view what) {
  if (!platform::UrlOpener::IsAcceptable(url)) {
    platform::Log::Info(std::string(what) + ": link dropped, not a well-formed http(s) address");
    return;
  }
  platform::UrlOpener::Open(url);
}

std::string Redacted(const std::string& key) {
  return key.substr(0, 4) + "...(" + std::to_string(key.size()) + " chars)";
}

std::string CodesBody(const std::string& sysCode, const std::string* coinCode) {
  nlohmann::ordered_json j;
  j["sysCode"] = sysCode;
  if (coinCode) j["coinCode"] = *coinCode;
  return j.dump();
}

}  // namespace

void PlatformUtilDefault::SetLocalClock(LocalClock clock) {
  LocalClockSlot() = std::move(clock);
}

void PlatformUtilDefault::GetLanguagesAndCountry(StringCallback) {
  NotAvailable();
}

void PlatformUtilDefault::OpenLazada(const std::string&, const std::string& clickUrl) {
  OpenLink(clickUrl, "OpenLazada");
}

bool PlatformUtilDefault::ShowNativeAd(const std::string&) {
  return true;
}

void PlatformUtilDefault::RequestIDFA(TextAction) {
  NotAvailable();
}

void PlatformUtilDefault::OpenGame(const std::string&, const std::string&, const std::string& oneLinkUrl,
                                   TextAction callback) {
  OpenLink(oneLinkUrl, "OpenGame");
  if (callback) callback(std::string(kFailureStatus));
}

void PlatformUtilDefault::ShowMediationDebugger() {
  NotAvailable();
}

void PlatformUtilDefault::OpenWithdraw(const std::string&, TextAction) {
  NotAvailable();
}

void PlatformUtilDefault::OpenOKSpin(const std::string& placementId) {
  platform::Log::Info("OpenOKSpin off the device: " + placementId);
}

void PlatformUtilDefault::GenerateCoinSysCode(const std::string& sysCode, TextAction callback) {
  CoinRequest(kGenerateCodePath, CodesBody(sysCode, nullptr), "coinSysConfig", std::move(callback));
}

void PlatformUtilDefault::HideBanner() {
  platform::Log::Info("HideBanner");
}

void PlatformUtilDefault::AddUserScore(const std::string&, const std::string&, const std::string&,
                                       const std::string&, TextAction) {
  NotAvailable();
}

void PlatformUtilDefault::LoginAgain(TextAction callback) {
  SDKInit(std::move(callback));
}

void PlatformUtilDefault::ShowBanner() {
  platform::Log::Info("ShowBanner");
}

void PlatformUtilDefault::PlayAd(const std::string&, const std::string& adType, const std::string&,
                                 TextAction callback) {
  auto& settings = platform::Settings::Current();
  const bool counted = IsCountedType(adType);
  if (counted) {
    const int limit = settings.GetInt(kDailyAdLimitKey, 0);
    if (limit > 0 && settings.GetInt(kUserDailyAdNumKey, 0) >= limit) {
      callback(std::string(kAdLimit));
      callback(std::string(kAdLoadFail));
      return;
    }
    const float elapsed = std::chrono::duration<float>(LocalNow() - lastShowAdTime).count();
    const float wait = kAdSpacingSeconds - elapsed;
    if (wait > 0) {
      platform::Component* host = ports::Host();
      if (!host) {
        platform::Log::Error("PlayAd: no host object to wait on; the ad is not shown");
        return;
      }
      platform::StartTask(
          *host, frame::NetUtils::Invoke(wait, [this, adType, callback] { FinishAd(adType, callback); }));
      return;
    }
  }
  FinishAd(adType, callback);
}

void PlatformUtilDefault::FinishAd(const std::string& adType, const TextAction& callback) {
  callback(std::string(kAdLoadShow));
  callback(std::string(kAdRewardFinish));
  callback(std::string(kAdClose));
  if (IsCountedType(adType)) {
    auto& settings = platform::Settings::Current();
    settings.SetInt(kUserDailyAdNumKey, settings.GetInt(kUserDailyAdNumKey, 0) + 1);
    lastShowAdTime = LocalNow();
  }
}

void PlatformUtilDefault::SendEmail(const std::string& addresses, const std::string& title,
                                    const std::string& text) {
  platform::Log::Info("SendEmail to: " + addresses + " / " + title + " / " + text);
}

void PlatformUtilDefault::GetCoinConfigList(TextAction callback) {
  CoinRequest(kCoinConfigListPath, std::string(kDefaultText), "list", std::move(callback));
}

void PlatformUtilDefault::OpenRateGuide() {
  if (ports::ShowRateView.IsSet())
    ports::ShowRateView();
  else
    platform::Log::Info("OpenRateGuide: rating view");
}

void PlatformUtilDefault::InitApplovinMax() {}

void PlatformUtilDefault::GetUserCoinInfo(const std::string& sysCode, TextAction callback) {
  CoinRequest(kUserCoinPath, CodesBody(sysCode, nullptr), "userCoin", std::move(callback));
}

void PlatformUtilDefault::ReportAFEvent(const std::string& eventName, const TextMap& values) {
  platform::Log::Info("ReportAFEvent " + eventName + " values: " + nlohmann::json(values).dump() + " (sent)");
}

void PlatformUtilDefault::SubUserScore(const std::string&, const std::string&, const std::string&,
                                       const std::string&, TextAction) {
  NotAvailable();
}

void PlatformUtilDefault::CopyToClipBoard(const std::string& content) {
  platform::Clipboard::SetText(content);
}

void PlatformUtilDefault::InitOKSpin(const std::string& okSpinAppKey,
                                     const std::vector<std::string>& placementIds) {
  platform::Log::Info("InitOKSpin key " + Redacted(okSpinAppKey) + " placements " +
                      nlohmann::json(placementIds).dump());
}

bool PlatformUtilDefault::IsInstalled(const std::string&) {
  return false;
}

std::int32_t PlatformUtilDefault::GetVersionCode() {
  const std::string text = ports::Cversion();
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    platform::Log::Warning("GetVersionCode: cversion is not a decimal integer: \"" + text + "\"");
    return 0;
  }
  return value;
}

bool PlatformUtilDefault::IsOKSpinReady(const std::string&) {
  return true;
}

void PlatformUtilDefault::ReportUserProfile(const TextMap&, TextAction) {
  NotAvailable();
}

void PlatformUtilDefault::SetAdLimitConfig(std::int32_t dailyAdLimit, std::int32_t userDailyAdNum) {
  auto& settings = platform::Settings::Current();
  settings.SetInt(kDailyAdLimitKey, dailyAdLimit);
  const int today = DayOfYear(BridgeHosts::NowMs());
  if (today != settings.GetInt(kSetAdConfigTodayKey, 0)) {
    settings.SetInt(kSetAdConfigTodayKey, today);
    settings.SetInt(kUserDailyAdNumKey, userDailyAdNum);
  }
  if (settings.GetInt(kUserDailyAdNumKey, 0) <= 0) settings.SetInt(kUserDailyAdNumKey, userDailyAdNum);
}

void PlatformUtilDefault::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                                 TextAction callback) {
  CoinRequest(kUserCoinSysCodePath, CodesBody(sysCode, &coinCode), "", std::move(callback));
}

void PlatformUtilDefault::ReportEvent(const std::string&, const TextMap&, TextAction callback) {
  if (callback) callback(std::string(kSuccessStatus));
}

float PlatformUtilDefault::GetFirstAdEcpm() {
  return 0;
}

std::optional<std::string> PlatformUtilDefault::GetAdId() {
  return std::string(kSuccessStatus);
}

void PlatformUtilDefault::HideNativeAd(bool) {}

std::optional<std::string> PlatformUtilDefault::GetLazadaMacro(const std::string& token,
                                                               const std::string& eventId) {
  return std::string(kMacroLead) + token + std::string(kMacroInfix) + eventId;
}

void PlatformUtilDefault::SDKInit(TextAction) {}

void PlatformUtilDefault::Invite(TextAction callback) {
  std::optional<std::string> json = BridgeHosts::PrepareShare();
  if (!json) return;
  platform::Log::Info("Invite share settings: " + *json);
  if (callback) callback(std::string(kDefaultText));
}

std::string PlatformUtilDefault::CoinReply(const std::string& replyText, std::string_view member) {
  auto fail = [](const std::string& why) {
    platform::Log::Info(std::string(kCoinFailurePrefix) + why);
    return std::string(kFailureStatus);
  };
  nlohmann::json envelope = nlohmann::json::parse(replyText, nullptr, false);
  if (envelope.is_discarded() || !envelope.is_object()) return fail("reply is not a JSON object");
  auto code = envelope.find("code");
  if (code == envelope.end() || !code->is_number_integer()) return fail("reply has no integer status");
  if (code->get<std::int64_t>() != 0) {
    auto msg = envelope.find("msg");
    return fail(msg != envelope.end() && msg->is_string() ? msg->get<std::string>() : std::string());
  }
  auto data = envelope.find("data");
  if (data == envelope.end() || !data->is_object()) return fail("reply has no data object");
  const nlohmann::json* answered = &*data;
  if (!member.empty()) {
    auto it = data->find(std::string(member));
    if (it == data->end()) return fail("reply data has no " + std::string(member));
    answered = &*it;
  }
  return std::string(kSuccessStatus) + std::string(kSeparator) + BarSafe(answered->dump());
}

void PlatformUtilDefault::CoinRequest(std::string_view path, std::string body, std::string member,
                                      TextAction callback) {
  platform::Component* host = ports::Host();
  if (!host) {
    platform::Log::Error("Coin request: no host object; nothing sent");
    return;
  }
  std::string url = ports::CoinServerHost() + std::string(path);
  auto shared = std::make_shared<TextAction>(std::move(callback));
  platform::StartTask(*host, frame::NetUtils::SendPostRequest(
                                 std::move(url), std::move(body),
                                 [shared, member](const std::string& reply) {
                                   std::string answer;
                                   try {
                                     answer = CoinReply(reply, member);
                                   } catch (const std::exception& e) {
                                     platform::Log::Info(std::string(kCoinFailurePrefix) + e.what());
                                     answer = std::string(kFailureStatus);
                                   }
                                   if (*shared) (*shared)(answer);
                                 },
                                 [shared](const std::string& error) {
                                   platform::Log::Info(std::string(kCoinFailurePrefix) + error);
                                   if (*shared) (*shared)(std::string(kFailureStatus));
                                 }));
}

}  // namespace bridge
