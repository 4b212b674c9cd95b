#pragma once
// The thin layer over the bridge's report operations. The device side answers an analytics event
// or a user profile with a status text; attribution events have no answer.
#include <functional>
#include <string>
#include <string_view>

#include "bridge/platform_util.h"

namespace reward {

class TrackModel {
 public:
  using Action = std::function<void()>;

  // `success` runs when the answer's first `|` part is the success status, `fail` when it is the
  // failure status; any other answer runs neither. Either may be empty. A bridge that cannot be
  // reached is logged and neither action ever runs.
  static void ReportEvent(const std::string& eventName, const bridge::TextMap& values, Action success = {},
                          Action fail = {});
  // The bridge gives no answer, so the actions are never called.
  static void ReportAFEvent(const std::string& eventName, const bridge::TextMap& values, Action success = {},
                            Action fail = {});
  static void ReportUserProfile(const bridge::TextMap& userData, Action success = {}, Action fail = {});

  // The answer handling of ReportEvent and ReportUserProfile.
  static void HandleAnswer(std::string_view answer, const Action& success, const Action& fail);
};

}  // namespace reward
