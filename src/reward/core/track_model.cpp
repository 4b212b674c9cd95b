/*
 * Passes events and user profiles to the device bridge and turns the text that comes back into one
 * of two caller actions. Each report runs through WithBridge, which makes a standard exception
 * into a logged warning. The answered reports also wrap their two actions in a callback that ends
 * in HandleAnswer.
 */
#include "reward/core/track_model.h"

#include <exception>
#include <utility>

#include "platform/core/log.h"

namespace reward {

namespace {

// Reports never throw to their callers: a bridge that fails to come up or to take the call is a
// warning and nothing more.
template <class F>
void WithBridge(std::string_view what, F&& call) {
  try {
    call(bridge::PlatformUtil::GetInstance());
  } catch (const std::exception& e) {
    platform::Log::Warning("TrackModel: " + std::string(what) + " not sent: " + e.what());
  }
}

// The returned callback owns both actions, so they stay valid when the answer comes after the
// report call has returned.
bridge::TextAction AnswerAction(TrackModel::Action success, TrackModel::Action fail) {
  return [success = std::move(success), fail = std::move(fail)](const std::string& answer) {
    TrackModel::HandleAnswer(answer, success, fail);
  };
}

}  // namespace

void TrackModel::HandleAnswer(std::string_view answer, const Action& success, const Action& fail) {
  // Without a separator, find gives npos and substr keeps the whole answer, so a bare status
  // matches just like one followed by further parts.
  const std::string_view status = answer.substr(0, answer.find(bridge::kSeparator));
  if (status == bridge::kFailureStatus) {
    if (fail) fail();
  } else if (status == bridge::kSuccessStatus) {
    if (success) success();
  }
}

void TrackModel::ReportEvent(const std::string& eventName, const bridge::TextMap& values, Action success,
                             Action fail) {
  // Capturing by reference is enough here because WithBridge runs the lambda before it returns.
  WithBridge("event", [&](bridge::PlatformUtil& platformUtil) {
    platformUtil.ReportEvent(eventName, values, AnswerAction(std::move(success), std::move(fail)));
  });
}

void TrackModel::ReportAFEvent(const std::string& eventName, const bridge::TextMap& values, Action, Action) {
  WithBridge("attribution event",
             [&](bridge::PlatformUtil& platformUtil) { platformUtil.ReportAFEvent(eventName, values); });
}

void TrackModel::ReportUserProfile(const bridge::TextMap& userData, Action success, Action fail) {
  WithBridge("user profile", [&](bridge::PlatformUtil& platformUtil) {
    platformUtil.ReportUserProfile(userData, AnswerAction(std::move(success), std::move(fail)));
  });
}

}  // namespace reward
