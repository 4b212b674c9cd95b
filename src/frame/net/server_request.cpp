#include "frame/net/server_request.h"

namespace frame::envelope {

platform::Task Send(std::string url, std::string body, const ServerRequestOptions& options, TextAction onText,
                    ReplyFail fail) {
  TextAction onFail = [fail = std::move(fail)](const std::string& text) {
    if (fail) fail(kNoReplyCode, text);
  };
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
