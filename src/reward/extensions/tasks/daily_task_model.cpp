#include "reward/extensions/tasks/daily_task_model.h"

#include <any>
#include <string_view>
#include <utility>

#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "reward/core/ad_rebate_model.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "DailyTaskModel: ";
constexpr std::string_view kClaimLogPrefix = "DailyTaskModel claim: ";

}  // namespace

void DailyTaskModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (ViewIsShow(ExtendsSceneType::DailyTask)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = std::move(newListener);
  sceneType = ExtendsSceneType::DailyTask;
  ReqStar({}, ListenerFail());
}

void DailyTaskModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  auto onData = [this](const OvData_DailyTask& plan) {
    commonData = plan;
    HideLoading();
    ShowView();
    ReqSuccessCallback();
  };
  auto onFail = [this](std::int64_t code, const std::string& msg) {
    platform::Log::Info(std::string(kLogPrefix) + "plan failed, " + std::to_string(code) + " " + msg);
    HideLoading();
    ReqFailCallback();
  };
  if (!frame::StartRequest(frame::SendServerRequest<OvData_DailyTask>(
                               FrameConst::ServerHost() + std::string(tasks::kDailyTaskPath),
                               std::string(tasks::kDailyTaskBody), std::move(onData), std::move(onFail)),
                           kLogPrefix)) {
    HideLoading();
    ReqFailCallback();
  }
}

void DailyTaskModel::ShowGuideView(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::DailyTaskGuide, std::move(newListener))) return;
  ShowView();
}

std::string DailyTaskModel::ClaimBody(const std::string& gameCode) {
  platform::json::Value inner = platform::json::Value::object();
  inner[std::string(tasks::kGameCodeKey)] = gameCode;
  platform::json::Value body = platform::json::Value::object();
  body[std::string(AdRebateModel::kEnvelopeDataKey)] = std::move(inner);
  return body.dump();
}

void DailyTaskModel::ReqClaim(const std::string& gameCode, std::function<void()> success, Fail fail) {
  // Only the code counts: a claim's reply may carry no data.
  frame::TextAction onText = [success, fail](const std::string& text) {
    frame::envelope::Parts parts = frame::envelope::Split(text);
    if (!parts.error.empty()) {
      platform::Log::Info(std::string(kClaimLogPrefix) + "unreadable reply: " + parts.error);
      if (fail) fail(parts.error);
      return;
    }
    if (parts.code != 0) {
      platform::Log::Info(std::string(kClaimLogPrefix) + "refused, " + std::to_string(parts.code) + " " +
                          parts.msg);
      if (fail) fail(parts.msg);
      return;
    }
    if (success) success();
  };
  frame::ReplyFail lost = [fail](std::int64_t, const std::string& msg) {
    platform::Log::Info(std::string(kClaimLogPrefix) + "failed: " + msg);
    if (fail) fail(msg);
  };
  if (!frame::StartRequest(
          frame::envelope::Send(FrameConst::ServerHost() + std::string(tasks::kDailyTaskClaimPath),
                                ClaimBody(gameCode), {}, std::move(onText), std::move(lost)),
          kClaimLogPrefix)) {
    if (fail) fail(std::string(LoginConfig::kCommonDefault));
  }
}

OvData_DailyTask* DailyTaskModel::Record() {
  return std::any_cast<OvData_DailyTask>(&commonData);
}

}  // namespace reward
