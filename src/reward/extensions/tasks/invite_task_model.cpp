/*
 * Loads the first page of the invite record and opens the screen when it arrives. Show guards
 * against a second opening and hands over to ReqStar, which wraps ReqPage with the overlay, the
 * stored record and the callbacks. ReqPage itself is static and touches no model state, so it can
 * serve further pages without changing the held one.
 */
#include "reward/extensions/tasks/invite_task_model.h"

#include <any>
#include <string_view>
#include <utility>

#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "reward/core/ad_rebate_model.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {
constexpr std::string_view kLogPrefix = "InviteTaskModel: ";
}

void InviteTaskModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (ViewIsShow(ExtendsSceneType::InviteTask)) {
    // Only the new caller is told of the failure; the listener of the screen already open stays in
    // place.
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = std::move(newListener);
  sceneType = ExtendsSceneType::InviteTask;
  ReqStar({}, ListenerFail());
}

void InviteTaskModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  ReqPage(
      1,
      [this](const OvData_Invite& page) {
        // Stored before ShowView, so that Record already finds the page when the screen opens.
        commonData = page;
        HideLoading();
        ShowView();
        ReqSuccessCallback();
      },
      [this](const std::string&) {
        HideLoading();
        ReqFailCallback();
      });
}

std::string InviteTaskModel::PageBody(std::int32_t page) {
  platform::json::Value inner = platform::json::Value::object();
  inner[std::string(tasks::kPageNumKey)] = page;
  inner[std::string(tasks::kPageSizeKey)] = tasks::kInvitePageSize;
  platform::json::Value body = platform::json::Value::object();
  // The paging fields sit one level down, as an object under the envelope's data key, not at the
  // top of the body.
  body[std::string(AdRebateModel::kEnvelopeDataKey)] = std::move(inner);
  return body.dump();
}

void InviteTaskModel::ReqPage(std::int32_t page, PageSuccess success, Fail fail) {
  // Takes its own copy of `fail`, which leaves the original usable for the case below where the
  // request does not start.
  auto onFail = [fail](std::int64_t code, const std::string& msg) {
    platform::Log::Info(std::string(kLogPrefix) + "page failed, " + std::to_string(code) + " " + msg);
    if (fail) fail(msg);
  };
  if (!frame::StartRequest(frame::SendServerRequest<OvData_Invite>(
                               FrameConst::ServerHost() + std::string(tasks::kInviteTaskPath), PageBody(page),
                               std::move(success), std::move(onFail)),
                           kLogPrefix)) {
    if (fail) fail(std::string(LoginConfig::kCommonDefault));
  }
}

OvData_Invite* InviteTaskModel::Record() {
  // The pointer form of any_cast gives null instead of throwing when nothing, or another type, is
  // held.
  return std::any_cast<OvData_Invite>(&commonData);
}

}  // namespace reward
