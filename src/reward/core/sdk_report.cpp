/*
 * Turns reward events into text maps and sends them to analytics or attribution. The Track methods
 * build the map and pass it through a Report method to Send, which replaces secrets, writes the
 * log line and then calls TrackModel for the chosen channel. A new event should take the same
 * path, because Send is where the secrets are removed. The only state kept here is the stored ad
 * rebate count.
 */
#include "reward/core/sdk_report.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/log.h"
#include "platform/data/stored.h"
#include "reward/core/frame_const.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/track_model.h"

namespace reward {

namespace {

constexpr std::string_view kAnalyticsPrefix = "Report event ";
constexpr std::string_view kAttributionPrefix = "Report AF event ";
constexpr std::string_view kValuesInfix = " values: ";
constexpr std::string_view kLineSuffix = " (queued)";

enum class Channel { Analytics, Attribution };

// What a report must never carry or log: the login's access token and the advertisement header.
std::vector<std::string> Secrets() {
  // Collected anew for each report, because the login info and the header may be absent at first
  // and change later.
  std::vector<std::string> secrets;
  if (FrameConst::loginInfo) secrets.push_back(FrameConst::loginInfo->accountDto.accessToken);
  if (FrameConst::AdHeader) secrets.push_back(*FrameConst::AdHeader);
  return secrets;
}

// Stars out secrets in keys and values; true when something was replaced.
bool Scrub(bridge::TextMap& values, const std::vector<std::string>& secrets) {
  bool changed = false;
  // Keys cannot be altered inside a map, so a second one is built. If two keys become equal once
  // starred out, the later one in the iteration replaces the earlier. The caller's map is left as
  // it was when nothing matched.
  bridge::TextMap clean;
  for (auto& [key, value] : values) {
    std::string k = platform::Redact(key, secrets);
    std::string v = platform::Redact(value, secrets);
    // Compared before the moves on the next line, which leave k and v without their text.
    changed = changed || k != key || v != value;
    clean[std::move(k)] = std::move(v);
  }
  if (changed) values = std::move(clean);
  return changed;
}

void Send(Channel channel, std::string_view eventName, std::optional<bridge::TextMap> values) {
  bridge::TextMap map = values ? std::move(*values) : bridge::TextMap{};
  const std::vector<std::string> secrets = Secrets();
  // The name is cleaned as well, before the first line that could log it.
  const std::string name = platform::Redact(eventName, secrets);
  if (Scrub(map, secrets))
    platform::Log::Warning("Report " + name + ": a secret in its values was starred out");
  const std::string_view prefix = channel == Channel::Analytics ? kAnalyticsPrefix : kAttributionPrefix;
  // With the replace handler, invalid UTF-8 in a value becomes a replacement character; the
  // default handler would throw and the event would not be sent. This affects the log text only,
  // as TrackModel receives the map itself.
  platform::Log::Info(std::string(prefix) + name + std::string(kValuesInfix) +
                      nlohmann::json(map).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                      std::string(kLineSuffix));
  if (channel == Channel::Analytics) {
    TrackModel::ReportEvent(name, map);
  } else {
    TrackModel::ReportAFEvent(name, map);
  }
}

std::string_view ResultText(bool isSuccessful) {
  return isSuccessful ? bridge::kSuccessStatus : bridge::kFailureStatus;
}

// The level is written last, so it overrides a level entry in the caller's values: level 7 with a
// map that already says 3 sends "7".
void TrackLevel(std::string_view eventName, std::int32_t level, std::optional<bridge::TextMap> values) {
  bridge::TextMap map = values ? std::move(*values) : bridge::TextMap{};
  map[std::string(SDKReport::kLevelKey)] = std::to_string(level);
  SDKReport::Report(eventName, std::move(map));
}

}  // namespace

void SDKReport::Report(std::string_view eventName, std::optional<bridge::TextMap> values) {
  Send(Channel::Analytics, eventName, std::move(values));
}

// to_chars ignores the locale, so the decimal separator is a point everywhere: 12.5 gives "12.50"
// and -3 gives "0.00". NaN needs the isfinite test, since it is not less than 0. A number too long
// for the buffer, such as 1e70, also ends as "0.00".
std::string SDKReport::DurationText(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 2);
  if (result.ec != std::errc()) return "0.00";
  return std::string(buffer, result.ptr);
}

std::string SDKReport::KeyEventName(std::size_t position) {
  return std::string(SDKReportEvent::key_event) + "_" + std::to_string(position);
}

void SDKReport::TrackLogin(double interval, bool isSuccessful) {
  Report(SDKReportEvent::login,
         bridge::TextMap{{std::string(kDurationKey), DurationText(interval)},
                         {std::string(kResultKey), std::string(ResultText(isSuccessful))}});
}

// With 4 stored, a success stores 5 and reports 5, while a failure reports 4 and stores nothing.
void SDKReport::TrackAdRebate(double interval, bool isSuccessful) {
  std::int32_t count = AdRebateAddCount();
  // At the largest 32-bit value the count stays put, since raising it would overflow; that value
  // is then reported again.
  if (isSuccessful && count < std::numeric_limits<std::int32_t>::max()) SetAdRebateAddCount(++count);
  Report(SDKReportEvent::adRebate,
         bridge::TextMap{{std::string(kDurationKey), DurationText(interval)},
                         {std::string(kResultKey), std::string(ResultText(isSuccessful))},
                         {std::string(kCountKey), std::to_string(count)}});
}

void SDKReport::TrackDoubleReward(double interval, const std::string& pageName) {
  Report(SDKReportEvent::double_reward, bridge::TextMap{{std::string(kDurationKey), DurationText(interval)},
                                                        {std::string(kPageKey), pageName}});
}

// Shares the duration key with the reports in seconds but sends plain whole minutes: 3 gives "3",
// not "3.00".
void SDKReport::TrackOnlineTime(std::int32_t time) {
  Report(SDKReportEvent::online_time, bridge::TextMap{{std::string(kDurationKey), std::to_string(time)}});
}

void SDKReport::TrackGameIn(std::int32_t level, std::optional<bridge::TextMap> values) {
  TrackLevel(SDKReportEvent::game_in, level, std::move(values));
}

void SDKReport::TrackGamePass(std::int32_t level, std::optional<bridge::TextMap> values) {
  TrackLevel(SDKReportEvent::game_pass, level, std::move(values));
}

// A skipped entry still uses up its position, so each event name stays tied to its place in the
// list: with "a", an empty text and "c", key_event_1 and key_event_3 are sent.
void SDKReport::TrackKeyEvent(const std::optional<std::vector<std::string>>& values) {
  if (!values) return;
  for (std::size_t i = 0; i < values->size(); ++i) {
    const std::string& entry = (*values)[i];
    if (entry.empty() || entry == LoginConfig::kCommonDefault) continue;
    const std::string name = KeyEventName(i + 1);
    const bridge::TextMap map{{std::string(kValueKey), entry}};
    // The map is const and copied into each call, so the analytics report cannot change what the
    // attribution report gets.
    Report(name, map);
    SDKExtendsAFReport::Report(name, map);
  }
}

void SDKReport::AchievementAdShow() {
  Report(SDKReportEvent::achievement_ad_show);
}

void SDKReport::AchievementAdClick() {
  Report(SDKReportEvent::achievement_ad_click);
}

void SDKReport::AchievementAdSuccess() {
  Report(SDKReportEvent::achievement_ad_success);
}

void SDKReport::AchievementAdFailed() {
  Report(SDKReportEvent::achievement_ad_failed);
}

namespace {
platform::Stored<std::int32_t> adRebateAddCount{std::string(SDKReport::kAdRebateAddCountKey), 0};
}  // namespace

std::int32_t SDKReport::AdRebateAddCount() {
  return adRebateAddCount.Get();
}

void SDKReport::SetAdRebateAddCount(std::int32_t value) {
  adRebateAddCount.Set(value);
}

// Uses the same analytics channel as SDKReport; only the event names differ.
void SDKExtendsReport::Report(std::string_view eventName, std::optional<bridge::TextMap> values) {
  Send(Channel::Analytics, eventName, std::move(values));
}

void SDKExtendsReport::TrackInviteEntranceShow() {
  Report(SDKExtendsReportEvent::invite_entrance_show);
}

void SDKExtendsReport::TrackInviteEntranceClick() {
  Report(SDKExtendsReportEvent::invite_entrance_click);
}

void SDKExtendsReport::TrackInvitePageShow() {
  Report(SDKExtendsReportEvent::invite_page_show);
}

void SDKExtendsReport::TrackInviteClick() {
  Report(SDKExtendsReportEvent::invite_click);
}

// The one way here into the attribution channel; TrackKeyEvent uses it for its second report.
void SDKExtendsAFReport::Report(std::string_view eventName, std::optional<bridge::TextMap> values) {
  Send(Channel::Attribution, eventName, std::move(values));
}

}  // namespace reward
