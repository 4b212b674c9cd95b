/*
 * Fetches the game's configuration, submits the player's choice and applies the prize to the
 * matching balance. Show goes through BeginShow and ReqStar to ReqConfig, and the screen opens
 * only after ItemConfig is stored. ReqReward stands apart from that path: it reports through its
 * own callbacks and shows no overlay.
 */
#include "reward/extensions/tasks/qn_guess_color_model.h"

#include <string>
#include <string_view>
#include <utility>

#include "frame/net/net_utils.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "reward/core/ad_rebate_model.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnGuessColorModel: ";

// Exists for its initializer, which registers the reset while statics are set up. The listener is
// static, so without this it would outlast a process-state reset.
const bool kForgetsListener = [] {
  platform::ProcessState::OnEveryReset(&QnGuessColorModel::customRewardListener,
                                       [] { QnGuessColorModel::customRewardListener = nullptr; });
  return true;
}();

// Builds the failure handler for both requests, with `what` naming the request in the log. For
// kNoReplyCode the log gets the text LoggedText returns, while `fail` receives the message
// unchanged.
frame::ReplyFail Failure(std::string what, QnGuessColorModel::Fail fail) {
  return [what = std::move(what), fail = std::move(fail)](std::int64_t code, const std::string& msg) {
    platform::Log::Info(std::string(kLogPrefix) + what +
                        " failed: " + (code == frame::kNoReplyCode ? frame::NetUtils::LoggedText(msg) : msg));
    if (fail) fail(msg);
  };
}

}  // namespace

std::function<void(double)> QnGuessColorModel::customRewardListener;

void QnGuessColorModel::ReqConfig(ConfigSuccess success, Fail fail) {
  frame::ServerRequestOptions options;
  options.get = true;
  if (!frame::StartRequest(
          frame::SendServerRequest<QnGuessColorConfigs>(
              FrameConst::ServerHost() + std::string(tasks::kGuessColorConfigPath), std::string(),
              [success](const QnGuessColorConfigs& config) {
                if (success) success(config);
              },
              Failure("configuration", fail), options),
          kLogPrefix)) {
    // No server message exists when the request does not start, so the common default text is
    // passed instead.
    if (fail) fail(std::string(LoginConfig::kCommonDefault));
  }
}

void QnGuessColorModel::ReqReward(int index, RewardSuccess success, Fail fail) {
  platform::json::Value inner = platform::json::Value::object();
  // The choice goes into an inner object, which the envelope key then wraps.
  inner[std::string(tasks::kGuessColorChoiceKey)] = index;
  platform::json::Value body = platform::json::Value::object();
  body[std::string(AdRebateModel::kEnvelopeDataKey)] = std::move(inner);
  auto onData = [success](const QnGuessColorReward& reward) {
    // Type 3 adds to the game coins held now: 50 held and 20 won give 70. Type 1 hands UpdateScore
    // the reply's coin and bonus and adds nothing itself. Another type, or an addCoin of 0,
    // changes no balance, yet `success` still runs.
    if (reward.rewardType == 3 && reward.addCoin > 0) {
      ports::CurrencyMall::SetGameCoin(ports::CurrencyMall::GameCoin() + reward.addCoin);
    } else if (reward.rewardType == 1 && reward.addCoin > 0) {
      UserScoreInfo::UpdateScore(reward.coin, reward.bonus);
    }
    if (success) success(reward);
  };
  if (!frame::StartRequest(frame::SendServerRequest<QnGuessColorReward>(
                               FrameConst::ServerHost() + std::string(tasks::kGuessColorRewardPath),
                               body.dump(), std::move(onData), Failure("reward", fail)),
                           kLogPrefix)) {
    if (fail) fail(std::string(LoginConfig::kCommonDefault));
  }
}

void QnGuessColorModel::ReqStar(Action success, Action fail) {
  // Stored before the request goes out, because the reply handlers below reach them through
  // ReqSuccessCallback and ReqFailCallback.
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  ReqConfig(
      [this](const QnGuessColorConfigs& config) {
        HideLoading();
        // Must precede ReqSuccessCallback, which opens the screen when the call came from Show.
        ItemConfig = config;
        ReqSuccessCallback();
      },
      [this](const std::string&) {
        HideLoading();
        ReqFailCallback();
      });
}

void QnGuessColorModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::GuessColor, std::move(newListener))) return;
  ReqStar([this] { ShowView(); }, ListenerFail());
}

}  // namespace reward
