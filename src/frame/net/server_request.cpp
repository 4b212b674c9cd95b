/*
 * Builds the task for an envelope request and hands tasks to the scheduler. Send only chooses
 * between GET and POST and adapts the callbacks; the network work begins once the returned task is
 * started, for instance through StartRequest.
 */
#include "frame/net/server_request.h"

#include "frame/ports.h"
#include "platform/core/log.h"

namespace frame {

bool StartRequest(platform::Task task, std::string_view logPrefix) {
  platform::Component* host = ports::RequestHost();
  if (!host) {
    platform::Log::Error(std::string(logPrefix) + "no request host");
    return false;
  }
  // An inactive host starts nothing (the scheduler says so in its own line).
  return static_cast<bool>(platform::StartTask(*host, std::move(task)));
}

}  // namespace frame

namespace frame::envelope {

platform::Task Send(std::string url, std::string body, const ServerRequestOptions& options, TextAction onText,
                    ReplyFail fail) {
  // NetUtils reports a failure as text alone, so this adapter adds kNoReplyCode. The test inside
  // lets a caller leave `fail` empty.
  TextAction onFail = [fail = std::move(fail)](const std::string& text) {
    if (fail) fail(kNoReplyCode, text);
  };
  // GET and POST have separate default time-outs, so value_or is applied in each branch.
  if (options.get) {
    return NetUtils::SendGetRequest(std::move(url), options.query,
                                    options.timeoutSeconds.value_or(NetUtils::kGetTimeoutSeconds),
                                    std::move(onText), std::move(onFail));
  }
  return NetUtils::SendPostRequest(std::move(url), std::move(body),
                                   options.timeoutSeconds.value_or(NetUtils::kPostTimeoutSeconds),
                                   std::move(onText), std::move(onFail), options.sensitive);
}

}  // namespace frame::envelope
