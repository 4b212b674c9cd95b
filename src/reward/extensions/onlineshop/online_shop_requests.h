#pragma once
// The online shop's seven requests to the main reward server, run on the request host.
//
// Each reply is the server envelope. Code 0 maps the data member onto the request's record (the
// choice and the address submission read nothing). Any other code, and a reply that is no usable
// envelope (then with message ""), logs the message; only the gift list and the event state hand
// it to their failure action. A request that gets no reply hands the reason to the failure action
// of any request that was given one.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/data/json.h"
#include "reward/extensions/onlineshop/online_shop_records.h"

namespace reward {

class OnlineShopRequests {
 public:
  using Action = std::function<void()>;
  using Fail = std::function<void(const std::string& msg)>;
  template <class T>
  using Success = std::function<void(const T&)>;

  // What a refusal's log line starts with.
  static constexpr std::string_view kRefusedPrefix = "OnlineShop refused: ";

  // GET, no query.
  static void ReqGoodsList(Success<OnlineShopItem> success, Fail fail = {});
  // Framed {goods id}.
  static void ReqChooseGoods(std::int32_t goodsId, Action success, Fail fail = {});
  // Framed {level}.
  static void ReqShopInfo(std::int32_t gameLevel, Success<QnOnlineShop> success, Fail fail = {});
  // Framed {task id}.
  static void ReqUpdateTask(std::int32_t taskId, Success<OnlineShopUpdateTask> success, Fail fail = {});
  // The common default text as the whole body.
  static void ReqSignIn(Success<OnlinesShopSignIn> success, Fail fail = {});
  // Framed {address, name, phone}.
  static void ReqSaveAddress(const std::string& address, const std::string& name, const std::string& phone,
                             Action success, Fail fail = {});
  // Why a submission of the address did not go through.
  struct SubmitFailure {
    // True: no reply came; false: the server refused (or answered with no usable envelope).
    bool noReply = false;
    std::string msg;
  };
  // The same, reporting a refusal as well as a missing reply: this submission claims the gift.
  static void ReqSaveAddress(const std::string& address, const std::string& name, const std::string& phone,
                             Action success, std::function<void(const SubmitFailure&)> fail);
  // GET, no query.
  static void ReqAddressInfo(Success<AddressInfo> success, Fail fail = {});

  // The opening text, the fields' JSON text and the closing text, unseparated.
  static std::string FramedBody(const platform::json::Value& fields);
};

}  // namespace reward
