/*
 * Turns the server's sign-in reply into a plain day and result for the caller, and a failure into
 * one information line in the log. An empty `success` is allowed: the reply is then dropped.
 */
#include "reward/extensions/malls/mall_requests.h"

#include <string>
#include <utility>

#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "reward/core/frame_const.h"
#include "reward/extensions/malls/qn_withdraw_page.h"

namespace reward::mall {

void RequestSign(std::string_view path, std::string_view logPrefix,
                 std::function<void(std::int32_t day, bool signResult)> success) {
  auto onSign = [success = std::move(success)](const RebateSign& sign) {
    if (success) success(sign.day, sign.signResult);
  };
  // The prefix is copied into a string because the handler may run after the text behind the
  // caller's view is gone.
  auto onFail = [prefix = std::string(logPrefix)](std::int64_t code, const std::string& msg) {
    platform::Log::Info(prefix + "sign-in failed: " + std::to_string(code) + " " + msg);
  };
  frame::ServerRequestOptions get;
  get.get = true;
  frame::StartRequest(frame::SendServerRequest<RebateSign>(FrameConst::ServerHost() + std::string(path), {},
                                                           onSign, onFail, get),
                      logPrefix);
}

}  // namespace reward::mall
