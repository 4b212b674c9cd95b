/*
 * Fetches the invitation state and holds it for the screen. ReqConfig is the bare request; ReqStar
 * wraps it with the loading overlay and stores the answer in commonData. Show without a state goes
 * through ReqStar, while Show with one stores it directly. In both cases commonData is filled
 * before the view opens, because the view copies it through Record when it starts.
 */
#include "reward/extensions/tasks/qn_old_invited_model.h"

#include <string>
#include <string_view>
#include <utility>

#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/data/stored.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnOldInvitedModel: ";

// The static inside the function is created on first use, so the getter and setter share one
// stored value, with 0 as its default.
platform::Stored<std::int32_t>& HasShownValue() {
  static platform::Stored<std::int32_t> value{std::string(tasks::kOldInvitedHasShownKey), 0};
  return value;
}

}  // namespace

std::int32_t QnOldInvitedModel::HasShown() {
  return HasShownValue().Get();
}

void QnOldInvitedModel::SetHasShown(std::int32_t value) {
  HasShownValue().Set(value);
}

void QnOldInvitedModel::ReqConfig(Success success, Fail fail) {
  auto onData = [success = std::move(success)](const OldInvitedConfig& config) {
    if (success) success(config);
  };
  // The lambda takes a copy of fail, not a move, because the branch below still needs it when the
  // request can't be started. That branch passes the common default text instead of a server
  // message.
  auto onFail = [fail](std::int64_t code, const std::string& msg) {
    platform::Log::Error(std::string(kLogPrefix) + std::to_string(code) + " " + msg);
    if (fail) fail(msg);
  };
  frame::ServerRequestOptions options;
  options.get = true;
  if (!frame::StartRequest(frame::SendServerRequest<OldInvitedConfig>(
                               FrameConst::ServerHost() + std::string(tasks::kOldInvitedPath), std::string(),
                               std::move(onData), std::move(onFail), options),
                           kLogPrefix)) {
    if (fail) fail(std::string(LoginConfig::kCommonDefault));
  }
}

void QnOldInvitedModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  ReqConfig(
      [this](const OldInvitedConfig& config) {
        HideLoading();
        // Stored before the success callback runs, since that callback may open the view that
        // reads it.
        commonData = config;
        ReqSuccessCallback();
      },
      [this](const std::string&) {
        HideLoading();
        ReqFailCallback();
      });
}

void QnOldInvitedModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  // When BeginShow declines, nothing is requested and no view opens.
  if (!BeginShow(ExtendsSceneType::OldInvited, std::move(newListener))) return;
  ReqStar([this] { ShowView(); }, ListenerFail());
}

void QnOldInvitedModel::Show(const OldInvitedConfig& info, std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::OldInvited, std::move(newListener))) return;
  commonData = info;
  ShowView();
}

void QnOldInvitedModel::ShowWithLoading(std::shared_ptr<SDKViewLifeListener> newListener) {
  isLoading = true;
  Show(std::move(newListener));
}

void QnOldInvitedModel::ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> newListener) {
  isLoading = false;
  Show(std::move(newListener));
}

OldInvitedConfig* QnOldInvitedModel::Record() {
  // Gives null when commonData is empty or holds another type. Otherwise the pointer leads into
  // commonData itself, so writes change the held record; don't keep it across a new fetch, which
  // replaces the contents.
  return std::any_cast<OldInvitedConfig>(&commonData);
}

}  // namespace reward
