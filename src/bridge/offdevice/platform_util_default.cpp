/*
 * Answers the bridge's operations without a device: some return fixed values, some only log, and
 * the coin queries go to the server. PlayAd plays out an ad as a series of events to its callback,
 * after the stored daily count and the last show time have decided whether it is refused, delayed
 * or finished at once. SetAdLimitConfig writes the limit and the count that PlayAd reads from the
 * settings. Coin queries run through CoinRequest as tasks on the host object, and each reply
 * becomes a status, followed on success by JSON.
 */
#include "bridge/offdevice/platform_util_default.h"

#include <charconv>
#include <ctime>

#include "bridge/bridge_host.h"
#include "bridge/ports.h"
#include "frame/net/net_utils.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "platform/system/clipboard.h"
#include "platform/system/open_url.h"

namespace bridge {

namespace {

using Clock = std::chrono::system_clock;

// Allocated once and never deleted, so the slot stays usable while other statics are being
// destroyed. While it holds an empty function, LocalNow reads the system clock.
PlatformUtilDefault::LocalClock& LocalClockSlot() {
  static auto* clock = new PlatformUtilDefault::LocalClock();
  return *clock;
}

Clock::time_point LocalNow() {
  return LocalClockSlot() ? LocalClockSlot()() : Clock::now();
}

// Only these types take part in the daily limit, the spacing and the count; PlayAd finishes any
// other type at once.
bool IsCountedType(const std::string& adType) {
  return adType == "0" || adType == "2";
}

// Operations that end here log one line and drop any callback they were given, so a caller must
// not wait for a reply from them.
void NotAvailable() {
  platform::Log::Info(std::string(PlatformUtilDefault::kNotAvailable));
}

// 1 to 366, of the synchronised clock (UTC).
int DayOfYear(std::int64_t ms) {
  // The milliseconds are cut to whole seconds. tm_yday counts from 0, hence the 1 added below: 1
  // January gives 1, and 31 December of a leap year gives 366.
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  return tm.tm_yday + 1;
}

void OpenLink(const std::string& url, std::string_view what) {
  // Text that fails the check does not reach the opener, and the log line names the operation but
  // leaves the link out.
  if (!platform::UrlOpener::IsAcceptable(url)) {
    platform::Log::Info(std::string(what) + ": link dropped, not a well-formed http(s) address");
    return;
  }
  platform::UrlOpener::Open(url);
}

// For the log: a 32-character key shows its first four characters and then "...(32 chars)".
std::string Redacted(const std::string& key) {
  return key.substr(0, 4) + "...(" + std::to_string(key.size()) + " chars)";
}

struct SysCodeBody {
  std::string sysCode;
  BG_RECORD(SysCodeBody, sysCode)
};

struct CoinCodesBody {
  std::string sysCode;
  std::string coinCode;
  BG_RECORD(CoinCodesBody, sysCode, coinCode)
};

// A null coinCode picks the record that lacks that member altogether; a pointer to an empty string
// still picks the record with both members.
std::string CodesBody(const std::string& sysCode, const std::string* coinCode) {
  if (coinCode) return platform::json::Write(CoinCodesBody{sysCode, *coinCode});
  return platform::json::Write(SysCodeBody{sysCode});
}

// A coin query's `data`, members in the server's order.
using CoinData = platform::OrderedMap<std::string, platform::json::Value>;

// The reason goes to the log only. The caller gets the bare failure status, with no separator or
// text after it.
std::string CoinFailure(const std::string& why) {
  platform::Log::Info(std::string(PlatformUtilDefault::kCoinFailurePrefix) + why);
  return std::string(kFailureStatus);
}

// The success prefix and the answered member (all of `data` when the member is empty).
std::string CoinAnswer(const CoinData& data, const std::string& member) {
  std::string answered;
  if (member.empty()) {
    answered = platform::json::Write(data);
  } else {
    // A reply that the server marked as successful still ends as a failure answer when the
    // expected member is absent.
    const platform::json::Value* value = data.Find(member);
    if (!value) return CoinFailure("reply data has no " + member);
    answered = platform::json::Write(*value);
  }
  // Bars inside the JSON are escaped first, so a callback that splits the answer at the separator
  // cannot cut the data.
  return std::string(kSuccessStatus) + std::string(kSeparator) + BarSafe(std::move(answered));
}

}  // namespace

// The slot is shared by the whole process, so a new clock changes the ad spacing of every
// instance. An empty function restores the system clock.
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
  // Sent whether or not the link was opened, so the status says nothing about the outcome of
  // OpenLink.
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

// Counted types pass two gates in order: the daily limit refuses, then the spacing delays. A limit
// that is unset, zero or negative means no limit. With limit 5 and count 5 the callback gets the
// limit event and then the load failure, and the count stays at 5.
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
    // If the spacing were 30 seconds, an ad finished 12 seconds ago would leave a wait of 18; zero
    // or less falls through and finishes at once.
    const float wait = kAdSpacingSeconds - elapsed;
    if (wait > 0) {
      platform::Component* host = ports::Host();
      if (!host) {
        platform::Log::Error("PlayAd: no host object to wait on; the ad is not shown");
        return;
      }
      // The type and callback are captured by copy because the caller's arguments are gone when
      // the delay ends. `this` is captured as a plain pointer, so this object must outlive the
      // wait.
      platform::StartTask(
          *host, frame::NetUtils::Invoke(wait, [this, adType, callback] { FinishAd(adType, callback); }));
      return;
    }
  }
  FinishAd(adType, callback);
}

// Reports a whole ad in one go: shown, rewarded, closed. The count and time are stored after the
// callbacks return, so code run inside them still reads the old count, and the next spacing is
// measured from here and not from the PlayAd call.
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
  platform::Log::Info("ReportAFEvent " + eventName + " values: " + platform::json::Write(values) + " (sent)");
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
                      platform::json::Write(placementIds));
}

bool PlatformUtilDefault::IsInstalled(const std::string&) {
  return false;
}

std::int32_t PlatformUtilDefault::GetVersionCode() {
  const std::string text = ports::Cversion();
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports a value too large for 32 bits, and the test on `end` refuses text that is
  // only partly a number: "105" gives 105, while "1.0.5" and "105 " give 0 and a warning.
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

// The limit is replaced on each call, but the count only on a new UTC day or while the stored one
// is not positive. With day 40 and count 3 stored, a call on day 40 with userDailyAdNum 1 keeps 3;
// the same call on day 41 stores 1.
void PlatformUtilDefault::SetAdLimitConfig(std::int32_t dailyAdLimit, std::int32_t userDailyAdNum) {
  auto& settings = platform::Settings::Current();
  settings.SetInt(kDailyAdLimitKey, dailyAdLimit);
  const int today = DayOfYear(BridgeHosts::NowMs());
  // Tests for a different day, not a later one, so the step from 365 or 366 back to 1 at new year
  // also resets the count. With nothing stored the 0 differs from any real day.
  if (today != settings.GetInt(kSetAdConfigTodayKey, 0)) {
    settings.SetInt(kSetAdConfigTodayKey, today);
    settings.SetInt(kUserDailyAdNumKey, userDailyAdNum);
  }
  if (settings.GetInt(kUserDailyAdNumKey, 0) <= 0) settings.SetInt(kUserDailyAdNumKey, userDailyAdNum);
}

void PlatformUtilDefault::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                                 TextAction callback) {
  // The empty member name asks CoinAnswer for the whole of `data`, where the other coin queries
  // name one member.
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

// When PrepareShare returns nothing it has already logged why, and the callback is not called.
// Otherwise the callback gets the default text; the JSON goes only to the log.
void PlatformUtilDefault::Invite(TextAction callback) {
  std::optional<std::string> json = BridgeHosts::PrepareShare();
  if (!json) return;
  platform::Log::Info("Invite share settings: " + *json);
  if (callback) callback(std::string(kDefaultText));
}

// Turns a reply text already at hand into the same answer that CoinRequest gives its callback,
// without sending anything. The reply must be tested before its data is dereferenced.
std::string PlatformUtilDefault::CoinReply(const std::string& replyText, std::string_view member) {
  frame::ServerReply<CoinData> reply = frame::ReadServerReply<CoinData>(replyText);
  if (!reply) return CoinFailure(reply.FailureMessage());
  return CoinAnswer(*reply.data, std::string(member));
}

// Without a host object there is nothing to run the task on, so the callback is not called and
// only the log shows it.
void PlatformUtilDefault::CoinRequest(std::string_view path, std::string body, std::string member,
                                      TextAction callback) {
  platform::Component* host = ports::Host();
  if (!host) {
    platform::Log::Error("Coin request: no host object; nothing sent");
    return;
  }
  std::string url = ports::CoinServerHost() + std::string(path);
  // Both handlers need the callback, so they share one copy. They hold no reference to this object
  // or to the arguments, and can run after this method has returned.
  auto shared = std::make_shared<TextAction>(std::move(callback));
  frame::ReplySuccess<CoinData> onData = [shared, member = std::move(member)](const CoinData& data) {
    std::string answer = CoinAnswer(data, member);
    if (*shared) (*shared)(answer);
  };
  frame::ReplyFail onFail = [shared](std::int64_t, const std::string& msg) {
    std::string answer = CoinFailure(msg);
    if (*shared) (*shared)(answer);
  };
  platform::StartTask(*host, frame::SendServerRequest<CoinData>(std::move(url), std::move(body),
                                                                std::move(onData), std::move(onFail)));
}

}  // namespace bridge
