#pragma once
// A request to a back-end that answers with the reply envelope (see server_reply.h).
//
// SendServerRequest returns a task that has not started, like NetUtils' request functions: the
// caller starts it on a host component, and a refusal (no login record or header) reaches `fail`
// inside the start call. `success` gets the record of a code-0 reply; otherwise `fail` gets the
// code and message:
//  - the server's code and `msg` when it refused;
//  - kNoReplyCode and the reply text (POST) or the error (GET) when no usable reply came;
//  - kUnreadableReplyCode and the reason when the reply is not an envelope or `data` is unusable.
// Exactly one of the two runs for each request; either may be empty.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "frame/net/net_utils.h"
#include "frame/net/server_reply.h"
#include "platform/core/task.h"

namespace frame {

template <class T>
using ReplySuccess = std::function<void(const T&)>;
using ReplyFail = std::function<void(std::int64_t code, const std::string& msg)>;

// Starts a request task on the request host. Without one the task is dropped, with one error line
// behind `logPrefix`, and false is returned; false too when the host is inactive.
bool StartRequest(platform::Task task, std::string_view logPrefix);

struct ServerRequestOptions {
  // A GET with these query pairs instead of a POST (the body is then not sent).
  bool get = false;
  std::optional<QueryPairs> query;
  // The method's own time-out when not given.
  std::optional<double> timeoutSeconds;
  // The request carries personal data (payee accounts, names, e-mail addresses): its log lines
  // hold method, address, status and lengths only, whatever the log switches say.
  bool sensitive = false;
};

namespace envelope {
platform::Task Send(std::string url, std::string body, const ServerRequestOptions& options, TextAction onText,
                    ReplyFail fail);
}  // namespace envelope

template <class T>
platform::Task SendServerRequest(std::string url, std::string body, ReplySuccess<T> success, ReplyFail fail,
                                 ServerRequestOptions options = {}) {
  TextAction onText = [success = std::move(success), fail](const std::string& text) {
    ServerReply<T> reply = ReadServerReply<T>(text);
    if (reply) {
      if (success) success(*reply.data);
    } else if (fail) {
      fail(reply.code, reply.FailureMessage());
    }
  };
  return envelope::Send(std::move(url), std::move(body), options, std::move(onText), std::move(fail));
}

}  // namespace frame
