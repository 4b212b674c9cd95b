#pragma once
// Time zones by IANA id ("Asia/Jakarta", "America/Sao_Paulo"), read from the system tz database
// (TZif files under $TZDIR, else /usr/share/zoneinfo), including the rule that continues the table
// past its last transition. Zones are read once and cached.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/date_time.h"

namespace platform {

class TimeZone {
 public:
  // nullptr when the id is not a well-formed zone name or the database has no such zone. Ids are
  // letters, digits, '_', '-', '+' in '/'-separated parts, so they cannot leave the database folder.
  static std::shared_ptr<const TimeZone> Find(std::string_view ianaId);
  // Where zones are read from; changing it empties the cache (tests).
  static void SetDatabaseFolder(const std::filesystem::path& folder);

  const std::string& Id() const { return id_; }
  // Offset from UTC in force at a UTC instant.
  TimeSpan OffsetAt(DateTime utc) const;
  // The zone's wall time at a UTC instant (kind unspecified).
  DateTime FromUtc(DateTime utc) const;

  // Internal: a POSIX TZ rule such as "CET-1CEST,M3.5.0,M10.5.0/3".
  struct Rule;

  TimeZone(std::string id, std::vector<std::int64_t> transitions, std::vector<int> typeOfTransition,
           std::vector<std::int32_t> offsets, std::shared_ptr<const Rule> footer);

 private:
  std::int32_t OffsetAtUnixSeconds(std::int64_t t) const;

  std::string id_;
  std::vector<std::int64_t> transitions_;  // Unix seconds, ascending
  std::vector<int> typeOfTransition_;
  std::vector<std::int32_t> offsets_;  // per local time type, seconds east of UTC
  std::shared_ptr<const Rule> footer_;
};

// Converts a date-time into the zone's wall time (kind unspecified). UTC values are taken as UTC;
// local and unspecified values as the device's local time. Nothing when the zone is unknown.
std::optional<DateTime> ConvertTimeToZone(DateTime value, std::string_view ianaId);

}  // namespace platform
