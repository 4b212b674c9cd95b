/*
 * Asks the main server for the custom coin total or for a credit and passes the result to the
 * caller as one number. Both requests go through Post, which sends the shared body and turns
 * failures into a 0. On success the request's own action checks that the member it needs is
 * present, updates the currency mall and then calls finish.
 */
#include "reward/core/custom_coin_model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/data/json.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"

namespace reward {

namespace {

// The `data` of both custom-coin replies; each member may be absent.
struct CustomCoinData {
  // Optional members keep an absent value apart from a real 0.
  std::optional<double> totalCoin;
  std::optional<double> showRate;
  std::optional<double> addCoin;
  BG_RECORD(CustomCoinData, (totalCoin, CustomCoinModel::kTotalMember),
            (showRate, CustomCoinModel::kRateMember), (addCoin, CustomCoinModel::kAddedMember))
};

// onData carries its own copy of finish; this one serves the failure action and the case where the
// request cannot be started.
void Post(std::string_view path, std::string_view what, frame::ReplySuccess<CustomCoinData> onData,
          CustomCoinModel::Finish finish) {
  frame::ReplyFail onFail = [finish, what = std::string(what)](std::int64_t code, const std::string& msg) {
    if (code == frame::kUnreadableReplyCode) {
      platform::Log::Error("custom coins: " + what + " " + msg);
    } else if (code == frame::kNoReplyCode) {
      platform::Log::Info("custom coins: " + what + " failed: " + frame::NetUtils::LoggedText(msg));
    } else {
      platform::Log::Info("custom coins: " + what + " refused, code " + std::to_string(code));
    }
    finish(0);
  };
  if (!frame::StartRequest(
          frame::SendServerRequest<CustomCoinData>(FrameConst::ServerHost() + std::string(path),
                                                   std::string(CustomCoinModel::kRequestBody),
                                                   std::move(onData), std::move(onFail)),
          "custom coins: " + std::string(what) + ": ")) {
    finish(0);
  }
}

}  // namespace

void CustomCoinModel::ReqTotalCoin(Finish finish) {
  // Calling an empty std::function throws, so an action that does nothing takes its place and the
  // later calls need no test.
  if (!finish) finish = [](double) {};
  auto onData = [finish](const CustomCoinData& data) {
    if (!data.totalCoin) {
      platform::Log::Error("custom coins: total reply without a total");
      finish(0);
      return;
    }
    // The rate is whole; a fractional one is cut as an integer read would.
    const auto wholeRate = static_cast<std::int64_t>(data.showRate.value_or(0));
    // A rate of 2.9 is stored as 2; 0.8 is cut to 0 and, like a missing rate, leaves the mall's
    // rate unchanged.
    if (wholeRate > 0) {
      ports::CurrencyMall::SetGameCoinShowRate(static_cast<double>(wholeRate));
    }
    finish(*data.totalCoin);
  };
  Post(kTotalCoinPath, "total", std::move(onData), std::move(finish));
}

void CustomCoinModel::ReqAddCoin(Finish finish) {
  if (!finish) finish = [](double) {};
  auto onData = [finish](const CustomCoinData& data) {
    if (!data.addCoin) {
      platform::Log::Error("custom coins: credit reply without the credited amount");
      finish(0);
      return;
    }
    const double rate = ports::CurrencyMall::GameCoinShowRate();
    // A reply without a total leaves the mall's stored coins alone; the credit is still given.
    if (data.totalCoin) ports::CurrencyMall::SetGameCoin(*data.totalCoin);
    // An added amount of 5 at a show rate of 100 gives 500, whereas ReqTotalCoin passes its total
    // on unscaled.
    finish(*data.addCoin * rate);
  };
  Post(kAddCoinPath, "credit", std::move(onData), std::move(finish));
}

}  // namespace reward
