/*
 * Builds the shop's analytics events and sends them through TrackModel. Report turns its arguments
 * into the five-parameter map with Values, then passes the map on together with an action that
 * logs it; Gift and TaskElement prepare texts for those arguments.
 */
#include "reward/extensions/onlineshop/online_shop_report.h"

#include "platform/core/log.h"
#include "platform/data/json.h"
#include "reward/core/sdk_config.h"
#include "reward/core/track_model.h"

namespace reward {

bridge::TextMap OnlineShopReport::Values(std::string_view action, std::string_view element,
                                         std::string_view value, std::string_view gift) {
  return {{std::string(kActionKey), std::string(action)},
          {std::string(kElementKey), std::string(element)},
          {std::string(kValueKey), std::string(value)},
          {std::string(kSpareKey), std::string(LoginConfig::kCommonDefault)},
          {std::string(kGiftKey), std::string(gift)}};
}

void OnlineShopReport::Report(std::string_view eventName, std::string_view action, std::string_view element,
                              std::string_view value, std::string_view gift) {
  bridge::TextMap values = Values(action, element, value, gift);
  // The action owns a copy of the map, so it can run after Report has returned.
  auto logged = [values]() { platform::Log::Info(std::string(kLogPrefix) + platform::json::Write(values)); };
  TrackModel::ReportEvent(std::string(eventName), values, std::move(logged));
}

std::string OnlineShopReport::Gift(std::int32_t id) {
  return std::to_string(id);
}

// The kind sign_in gives task_sign_in; a kind the client does not know is passed through
// unchanged.
std::string OnlineShopReport::TaskElement(std::string_view gameCode) {
  return std::string(kTaskElementPrefix) + std::string(gameCode);
}

}  // namespace reward
