/*
 * Sends the online shop's requests and turns each reply into a call of the caller's success or
 * failure action. The public methods build a body and choose a path, then go through Send when the
 * reply data is needed or SendUnread when the code alone matters; the address submission with a
 * detailed failure reads its reply itself. All of them end in Start, which handles a missing reply
 * and a missing host. The Refusal value decides whether a server refusal goes beyond the log.
 */
#include "reward/extensions/onlineshop/online_shop_requests.h"

#include <utility>

#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/onlineshop/online_shop_protocol.h"

namespace reward {

namespace {

namespace shop = onlineshop;
using Fail = OnlineShopRequests::Fail;

// Whether a refusal reaches the failure action too, or only the log.
enum class Refusal { Logged, Failed };

std::string Url(std::string_view path) {
  return FrameConst::ServerHost() + std::string(path);
}

// The log line is written in both modes. The failure action runs only for Refusal::Failed, and an
// empty one is skipped.
void Refused(const std::string& msg, Refusal refusal, const Fail& fail) {
  platform::Log::Info(std::string(OnlineShopRequests::kRefusedPrefix) + msg);
  if (refusal == Refusal::Failed && fail) fail(msg);
}

// Hands the request to the host. The text of a reply goes to onText; without a reply the failure
// action gets the reason, and when StartRequest returns false it gets "no request host". Neither
// path looks at Refusal, so a caller with Refusal::Logged still hears of these failures.
void Start(std::string url, std::string body, bool get, frame::TextAction onText, const Fail& fail) {
  frame::ServerRequestOptions options;
  options.get = get;
  frame::ReplyFail onNoReply = [fail](std::int64_t, const std::string& msg) {
    platform::Log::Info("OnlineShop: no reply: " + msg);
    if (fail) fail(msg);
  };
  if (!frame::StartRequest(frame::envelope::Send(std::move(url), std::move(body), options, std::move(onText),
                                                 std::move(onNoReply)),
                           "OnlineShop: ")) {
    if (fail) fail("no request host");
  }
}

// A request whose reply data maps onto T.
template <class T>
void Send(std::string_view path, std::string body, bool get, Refusal refusal,
          OnlineShopRequests::Success<T> success, Fail fail) {
  // The failure action is copied into the closure, not moved, because Start below needs it as well
  // for the case of no reply.
  frame::TextAction onText = [refusal, success = std::move(success), fail](const std::string& text) {
    frame::ServerReply<T> reply = frame::ReadServerReply<T>(text);
    if (reply) {
      if (success) success(*reply.data);
      return;
    }
    // A reply that is no usable envelope has no message of the server's.
    Refused(reply.code == frame::kUnreadableReplyCode ? std::string(LoginConfig::kCommonDefault) : reply.msg,
            refusal, fail);
  };
  Start(Url(path), std::move(body), get, std::move(onText), fail);
}

// A request whose reply data is not read.
void SendUnread(std::string_view path, std::string body, OnlineShopRequests::Action success, Fail fail) {
  frame::TextAction onText = [success = std::move(success), fail](const std::string& text) {
    // The split error is tested before the code, since the code means something only in a usable
    // envelope. Refusals here are logged and not handed on, so after one neither of the caller's
    // actions runs.
    frame::envelope::Parts parts = frame::envelope::Split(text);
    if (!parts.error.empty()) {
      Refused(std::string(LoginConfig::kCommonDefault), Refusal::Logged, fail);
    } else if (parts.code != 0) {
      Refused(parts.msg, Refusal::Logged, fail);
    } else if (success) {
      success();
    }
  };
  Start(Url(path), std::move(body), false, std::move(onText), fail);
}

}  // namespace

// Fields holding goodsId 7 become {"param":{"goodsId":7}}: the fields are written as an object of
// their own and the closing text ends the outer one.
std::string OnlineShopRequests::FramedBody(const platform::json::Value& fields) {
  return std::string(shop::kBodyOpen) + platform::json::Write(fields) + std::string(shop::kBodyClose);
}

void OnlineShopRequests::ReqGoodsList(Success<OnlineShopItem> success, Fail fail) {
  Send<OnlineShopItem>(shop::kGoodsListPath, {}, true, Refusal::Failed, std::move(success), std::move(fail));
}

void OnlineShopRequests::ReqChooseGoods(std::int32_t goodsId, Action success, Fail fail) {
  platform::json::Value fields = platform::json::Value::object();
  fields[std::string(shop::kGoodsIdKey)] = goodsId;
  SendUnread(shop::kChooseGoodsPath, FramedBody(fields), std::move(success), std::move(fail));
}

void OnlineShopRequests::ReqShopInfo(std::int32_t gameLevel, Success<QnOnlineShop> success, Fail fail) {
  platform::json::Value fields = platform::json::Value::object();
  fields[std::string(shop::kLevelKey)] = gameLevel;
  Send<QnOnlineShop>(shop::kShopInfoPath, FramedBody(fields), false, Refusal::Failed, std::move(success),
                     std::move(fail));
}

// A refused claim ends in the log and calls neither action, so a caller must not wait for one of
// the two to release its state.
void OnlineShopRequests::ReqUpdateTask(std::int32_t taskId, Success<OnlineShopUpdateTask> success,
                                       Fail fail) {
  platform::json::Value fields = platform::json::Value::object();
  fields[std::string(shop::kTaskIdKey)] = taskId;
  Send<OnlineShopUpdateTask>(shop::kUpdateTaskPath, FramedBody(fields), false, Refusal::Logged,
                             std::move(success), std::move(fail));
}

void OnlineShopRequests::ReqSignIn(Success<OnlinesShopSignIn> success, Fail fail) {
  Send<OnlinesShopSignIn>(shop::kSignInPath, std::string(LoginConfig::kCommonDefault), false, Refusal::Logged,
                          std::move(success), std::move(fail));
}

void OnlineShopRequests::ReqSaveAddress(const std::string& address, const std::string& name,
                                        const std::string& phone, Action success, Fail fail) {
  platform::json::Value fields = platform::json::Value::object();
  fields[std::string(shop::kAddressKey)] = address;
  fields[std::string(shop::kNameKey)] = name;
  fields[std::string(shop::kPhoneKey)] = phone;
  SendUnread(shop::kSaveAddressPath, FramedBody(fields), std::move(success), std::move(fail));
}

// The parameter type of the failure action picks between the two overloads; a call without a
// failure action resolves to the other one.
void OnlineShopRequests::ReqSaveAddress(const std::string& address, const std::string& name,
                                        const std::string& phone, Action success,
                                        std::function<void(const SubmitFailure&)> fail) {
  platform::json::Value fields = platform::json::Value::object();
  fields[std::string(shop::kAddressKey)] = address;
  fields[std::string(shop::kNameKey)] = name;
  fields[std::string(shop::kPhoneKey)] = phone;
  frame::TextAction onText = [success = std::move(success), fail](const std::string& text) {
    frame::envelope::Parts parts = frame::envelope::Split(text);
    if (parts.error.empty() && parts.code == 0) {
      if (success) success();
      return;
    }
    const std::string msg = parts.error.empty() ? parts.msg : std::string(LoginConfig::kCommonDefault);
    // The empty action keeps Refused to logging. The caller is told by the next line instead, with
    // noReply false to mark that an answer did arrive.
    Refused(msg, Refusal::Logged, {});
    if (fail) fail(SubmitFailure{false, msg});
  };
  Fail noReply;
  // The wrapper is made only for a non-empty action. Start tests just the wrapper, so wrapping an
  // empty action would pass that test and then throw std::bad_function_call when called. A missing
  // host also arrives here, as noReply true.
  if (fail) noReply = [fail](const std::string& msg) { fail(SubmitFailure{true, msg}); };
  Start(Url(shop::kSaveAddressPath), FramedBody(fields), false, std::move(onText), noReply);
}

void OnlineShopRequests::ReqAddressInfo(Success<AddressInfo> success, Fail fail) {
  Send<AddressInfo>(shop::kAddressInfoPath, {}, true, Refusal::Logged, std::move(success), std::move(fail));
}

}  // namespace reward
