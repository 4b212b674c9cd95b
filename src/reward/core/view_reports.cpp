/*
 * Sends a page event through TrackModel with the page as its one value, and logs the values once
 * the report has succeeded.
 */
#include "reward/core/view_reports.h"

#include "bridge/platform_util.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "reward/core/sdk_report.h"
#include "reward/core/track_model.h"

namespace reward::view_reports {

void SendPageReport(std::string_view eventName, const std::string& page) {
  bridge::TextMap values;
  values[std::string(SDKReport::kPageKey)] = page;
  // The text is made before the call because the success callback may run after this function's
  // locals are gone.
  const std::string text = platform::json::Write(values);
  TrackModel::ReportEvent(std::string(eventName), values, [name = std::string(eventName), text] {
    platform::Log::Info("report " + name + " sent: " + text);
  });
}

}  // namespace reward::view_reports
