/*
 * Builds the rebate request in two forms, with a game code in a JSON body or with no body, and
 * passes both through Send. Send times the request, reports the outcome, hands the amounts to the
 * caller's finish action and only then updates the stored score. Nothing is kept between calls:
 * what a request needs lives in its two reply handlers.
 */
#include "reward/core/ad_rebate_model.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "frame/net/server_reply.h"
#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "reward/core/frame_const.h"
#include "reward/core/header_utils.h"
#include "reward/core/sdk_report.h"
#include "reward/core/user_score_info.h"

namespace reward {

namespace {

// Members may come as numbers or number texts; the bonus pair only when the server sends it.
struct RebateData {
  double addCoin = 0;
  double coins = 0;
  std::optional<double> addBonus;
  std::optional<double> bonus;
  BG_RECORD(RebateData, (addCoin, AdRebateModel::kAddCoinKey), (coins, AdRebateModel::kCoinsKey),
            (addBonus, AdRebateModel::kAddBonusKey), (bonus, AdRebateModel::kBonusKey))
};

// The body picks the kind of request: none means a GET. An empty finish becomes a do-nothing one,
// so the paths below can call it unchecked.
void Send(std::optional<std::string> body, AdRebateModel::Finish finish) {
  if (!finish) finish = [](const AdRebateInfo&) {};
  HeaderUtils::ChangeHeader();
  const platform::DateTime start = platform::DateTime::Now();
  auto seconds = [start] { return (platform::DateTime::Now() - start).TotalSeconds(); };

  frame::ReplySuccess<RebateData> onData = [finish, seconds](const RebateData& data) {
    SDKReport::TrackAdRebate(seconds(), true);
    AdRebateInfo info;
    info.addCoin = data.addCoin;
    info.coins = data.coins;
    // addBonus decides for the pair: a bonus that comes without it is ignored, and an addBonus
    // without a bonus gives bonus 0.
    if (data.addBonus) {
      info.addBonus = *data.addBonus;
      info.bonus = data.bonus.value_or(0);
    }
    finish(info);
    // With addCoin 5, coins 105 and no bonus pair this passes 105 and 0; with addCoin 0 the score
    // is left alone, whatever coins says.
    if (info.addCoin > 0) UserScoreInfo::UpdateScore(info.coins, info.bonus);
  };
  frame::ReplyFail onFail = [finish, seconds](std::int64_t code, const std::string& msg) {
    if (code == frame::kNoReplyCode) {
      platform::Log::Info("AdRebateModel: no reply: " + frame::NetUtils::LoggedText(msg));
    } else {
      if (code == frame::kUnreadableReplyCode) platform::Log::Error("AdRebateModel: " + msg);
      SDKReport::TrackAdRebate(seconds(), false);
    }
    finish(AdRebateInfo{});
  };
  frame::ServerRequestOptions options;
  options.get = !body.has_value();
  if (!frame::StartRequest(frame::SendServerRequest<RebateData>(
                               FrameConst::ServerHost() + std::string(AdRebateModel::kRebatePath),
                               body.value_or(std::string()), std::move(onData), std::move(onFail), options),
                           "AdRebateModel: ")) {
    // The handlers hold their own copies of finish, so it can still be called here when the
    // request did not start.
    finish(AdRebateInfo{});
  }
}

}  // namespace

void AdRebateModel::ReqFinished(const std::string& gameCode, Finish finish) {
  platform::json::Value inner = platform::json::Value::object();
  inner[std::string(kGameCodeKey)] = gameCode;
  platform::json::Value body = platform::json::Value::object();
  body[std::string(kEnvelopeDataKey)] = std::move(inner);
  Send(body.dump(), std::move(finish));
}

void AdRebateModel::ReqFinished(Finish finish) {
  Send(std::nullopt, std::move(finish));
}

void AdRebateModel::ReqChristmas(Finish finish) {
  ReqFinished(std::string(kChristmasGameCode), std::move(finish));
}

}  // namespace reward
