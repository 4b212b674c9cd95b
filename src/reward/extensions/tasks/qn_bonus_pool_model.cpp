/*
 * Fetches the pool record, decides what it is worth and opens the pool's screen on it. ReqConfig
 * is the one request path: ReqStar wraps it with the loading overlay and keeps the result in
 * commonData, from which Record reads it.
 */
#include "reward/extensions/tasks/qn_bonus_pool_model.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnBonusPoolModel: ";

// The bool exists to run the registration during static initialization. Only the listener's
// address is taken here, as its definition comes further down; handlers are cleared on each reset.
const bool kForgetsListeners = [] {
  platform::ProcessState::OnEveryReset(&QnBonusPoolModel::infoSyncListener,
                                       [] { QnBonusPoolModel::infoSyncListener.Clear(); });
  return true;
}();

}  // namespace

platform::Action<const QnAdRebateCoinInfo&> QnBonusPoolModel::infoSyncListener;

void QnBonusPoolModel::ReqConfig(Success success, Fail fail) {
  auto onData = [success = std::move(success)](const QnAdRebateCoinInfo& info) {
    if (success) success(info);
    infoSyncListener.Invoke(info);
  };
  // fail is copied, not moved, because it is still needed below when the request cannot be
  // started.
  auto onFail = [fail](std::int64_t, const std::string& msg) {
    if (fail) fail(msg);
  };
  frame::ServerRequestOptions options;
  options.get = true;
  if (!frame::StartRequest(frame::SendServerRequest<QnAdRebateCoinInfo>(
                               FrameConst::ServerHost() + std::string(tasks::kBonusPoolPath), std::string(),
                               std::move(onData), std::move(onFail), options),
                           kLogPrefix)) {
    if (fail) fail(std::string(LoginConfig::kCommonDefault));
  }
}

void QnBonusPoolModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  ReqConfig(
      [this](const QnAdRebateCoinInfo& info) {
        HideLoading();
        // Stored before the success callback, which opens the view that reads Record.
        commonData = info;
        ReqSuccessCallback();
      },
      [this](const std::string&) {
        HideLoading();
        ReqFailCallback();
      });
}

void QnBonusPoolModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::BonusPool, std::move(newListener))) return;
  ReqStar([this] { ShowView(); }, ListenerFail());
}

void QnBonusPoolModel::Show(const QnAdRebateCoinInfo& info,
                            std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::BonusPool, std::move(newListener))) return;
  commonData = info;
  ShowView();
}

bool QnBonusPoolModel::CanWithdraw(const QnAdRebateCoinInfo& info) {
  // Written as a negated comparison so that NaN is refused too. With rate 1000 and minimum 5, 5000
  // units give 5 and pass, while 4999 give 4.999 and fail.
  if (info.take != 0 || !(info.yesterdayBonus > 0) || info.rate <= 0) return false;
  const double money = MoneyOf(info.yesterdayBonus, info);
  return std::isfinite(money) && money > 0 && money >= info.minAmount;
}

double QnBonusPoolModel::MoneyOf(double units, const QnAdRebateCoinInfo& info) {
  return info.rate > 0 ? units / info.rate : 0.0;
}

// The entrance and the pool's view ignore the result and carry on, since MoneyOf and CanWithdraw
// handle a bad rate themselves.
bool QnBonusPoolModel::CheckRate(const QnAdRebateCoinInfo& info, std::string_view who) {
  if (info.rate > 0) return true;
  platform::Log::Error(std::string(who) + "rate " + std::to_string(info.rate) +
                       " values the pool at nothing");
  return false;
}

// Null when commonData is empty or holds another type. The pointer goes stale once commonData is
// replaced, so copy what must last.
QnAdRebateCoinInfo* QnBonusPoolModel::Record() {
  return std::any_cast<QnAdRebateCoinInfo>(&commonData);
}

}  // namespace reward
