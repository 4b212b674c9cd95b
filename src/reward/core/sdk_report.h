#pragma once
// The reward layer's reporters: each logs its event and hands it to TrackModel. SDKReport sends
// the core's events, SDKExtendsReport the extensions' and SDKExtendsAFReport the attribution
// events. Neither the log line nor the sent values ever hold the login's access token or the
// advertisement header: such text is replaced by stars.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/platform_util.h"

namespace reward {

class SDKReport {
 public:
  // Value keys; each role is one text in every report that uses it.
  static constexpr std::string_view kDurationKey = "duration";
  static constexpr std::string_view kResultKey = "result";
  static constexpr std::string_view kCountKey = "ad_rebate_count";
  static constexpr std::string_view kPageKey = "page";
  static constexpr std::string_view kLevelKey = "level";
  static constexpr std::string_view kValueKey = "value";
  static constexpr std::string_view kTypeKey = "type";
  // The stored count of successful ad rebates; the report carries it under the same text.
  static constexpr std::string_view kAdRebateAddCountKey = kCountKey;

  // A missing map is sent as an empty one.
  static void Report(std::string_view eventName, std::optional<bridge::TextMap> values = std::nullopt);

  // Seconds since the login call; the result is the bridge's success or failure status.
  static void TrackLogin(double interval, bool isSuccessful);
  // A success first raises AdRebateAddCount; the report carries the count after that.
  static void TrackAdRebate(double interval, bool isSuccessful);
  // pageName: the settlement scene's report name.
  static void TrackDoubleReward(double interval, const std::string& pageName);
  // Whole minutes online.
  static void TrackOnlineTime(std::int32_t time);
  static void TrackGameIn(std::int32_t level, std::optional<bridge::TextMap> values = std::nullopt);
  static void TrackGamePass(std::int32_t level, std::optional<bridge::TextMap> values = std::nullopt);
  // Entry i (from 1) that is neither empty nor the common default becomes event "key_event_<i>",
  // sent as an analytics and as an attribution event. A missing list sends nothing.
  static void TrackKeyEvent(const std::optional<std::vector<std::string>>& values);
  static void AchievementAdShow();
  static void AchievementAdClick();
  static void AchievementAdSuccess();
  static void AchievementAdFailed();

  // Read as 0 when never stored.
  static std::int32_t AdRebateAddCount();
  static void SetAdRebateAddCount(std::int32_t value);

  // The duration texts of the reports: seconds with two decimals, invariant; a negative or
  // non-finite interval (a clock that jumped) counts as 0.
  static std::string DurationText(double seconds);
  static std::string KeyEventName(std::size_t position);
};

class SDKExtendsReport {
 public:
  static void Report(std::string_view eventName, std::optional<bridge::TextMap> values = std::nullopt);

  static void TrackInviteEntranceShow();
  static void TrackInviteEntranceClick();
  static void TrackInvitePageShow();
  static void TrackInviteClick();
};

class SDKExtendsAFReport {
 public:
  static void Report(std::string_view eventName, std::optional<bridge::TextMap> values = std::nullopt);
};

}  // namespace reward
