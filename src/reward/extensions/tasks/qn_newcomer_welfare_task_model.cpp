/*
 * Fetches the newcomer plan, takes single task rewards and opens the task screen. A fetched plan
 * is checked, stored in commonData and published on infoSyncListener before the caller hears of
 * it, and Record hands out the stored copy. Opening the screen runs through Show, ReqStar and
 * ReqConfig, with the base class holding the callbacks while the request is under way.
 */
#include "reward/extensions/tasks/qn_newcomer_welfare_task_model.h"

#include <any>
#include <string>
#include <string_view>
#include <utility>

#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/data/json.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_entrance.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnNewcomerWelfareTaskModel: ";
constexpr std::string_view kTakeLogPrefix = "QnNewcomerWelfareTaskModel take: ";

// The initialiser runs for its side effect: it registers one reset hook that empties both static
// listener lists, which outlive the objects subscribed to them.
const bool kForgetsListeners = [] {
  platform::ProcessState::OnEveryReset(&QnNewcomerWelfareTaskModel::infoSyncListener, [] {
    QnNewcomerWelfareTaskModel::infoSyncListener.Clear();
    QnNewcomerWelfareTaskModel::NewcomerWelfareDataListener.Clear();
  });
  return true;
}();

}  // namespace

platform::Action<const QnnewcomerTask&> QnNewcomerWelfareTaskModel::infoSyncListener;
platform::Action<UserScoreInfo::NewcomerWelfareTaskType, std::int32_t>
    QnNewcomerWelfareTaskModel::NewcomerWelfareDataListener;

void QnNewcomerWelfareTaskModel::ReqConfig(Success success, Fail fail) {
  // success is moved, as one path uses it, while fail is copied because a bad reply, a failed
  // request and a request that does not start can each need it.
  auto onData = [success = std::move(success), fail](const QnnewcomerTask& plan) {
    UserScoreInfo::CheckInstalledCount();
    // The check comes before the plan is stored, so a malformed leftTime leaves the earlier plan
    // in place and reaches no listener.
    if (!QnnewcomerTask::ParseLeftTime(plan.leftTime)) {
      platform::Log::Warning(std::string(kLogPrefix) +
                             "the plan's leftTime is not a whole number: " + plan.leftTime);
      if (fail) fail(std::string());
      return;
    }
    // Storing comes first, so that listeners and the success callback already find this plan
    // through Record.
    Instance().commonData = plan;
    infoSyncListener.Invoke(plan);
    if (success) success(plan);
  };
  auto onFail = [fail](std::int64_t code, const std::string& msg) {
    platform::Log::Info(std::string(kLogPrefix) + std::to_string(code) + " " + msg);
    // The state is set before fail runs, so the caller's failure handler already sees the plan as
    // ended.
    if (code == tasks::kNewcomerPlanOverCode) QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(-1);
    if (fail) fail(msg);
  };
  frame::ServerRequestOptions options;
  options.get = true;
  if (!frame::StartRequest(frame::SendServerRequest<QnnewcomerTask>(
                               FrameConst::ServerHost() + std::string(tasks::kNewcomerPlanPath),
                               std::string(), std::move(onData), std::move(onFail), options),
                           kLogPrefix)) {
    if (fail) fail(std::string(LoginConfig::kCommonDefault));
  }
}

// A successful take does not touch the plan held here: the task keeps its old taked value until
// ReqConfig stores a new plan.
void QnNewcomerWelfareTaskModel::TakeNewcomerTask(std::int32_t id, std::function<void()> success, Fail fail) {
  // The reply's data is not read: only its code counts.
  frame::TextAction onText = [success = std::move(success), fail](const std::string& text) {
    frame::envelope::Parts parts = frame::envelope::Split(text);
    // An unreadable envelope is told apart from a refusal by the server: the first passes on the
    // parse error, the second the reply's msg. A code of 0 without an error counts as taken.
    if (!parts.error.empty()) {
      platform::Log::Warning(std::string(kTakeLogPrefix) + parts.error);
      if (fail) fail(parts.error);
    } else if (parts.code != 0) {
      platform::Log::Info(std::string(kTakeLogPrefix) + std::to_string(parts.code) + " " + parts.msg);
      if (fail) fail(parts.msg);
    } else if (success) {
      success();
    }
  };
  frame::ReplyFail onFail = [fail](std::int64_t, const std::string& msg) {
    platform::Log::Info(std::string(kTakeLogPrefix) + msg);
    if (fail) fail(msg);
  };
  platform::json::Value body = platform::json::Value::object();
  body[std::string(tasks::kNewcomerTaskIdKey)] = id;
  if (!frame::StartRequest(
          frame::envelope::Send(FrameConst::ServerHost() + std::string(tasks::kNewcomerTakePath), body.dump(),
                                {}, std::move(onText), std::move(onFail)),
          kTakeLogPrefix)) {
    if (fail) fail(std::string(LoginConfig::kCommonDefault));
  }
}

void QnNewcomerWelfareTaskModel::ReqStar(Action success, Action fail) {
  // The callbacks are handed over before the request starts, since the reply reaches them through
  // the base class.
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  ReqConfig(
      [this](const QnnewcomerTask&) {
        // The callback runs while the overlay is still up, so from Show the screen is asked for
        // before the overlay goes.
        ReqSuccessCallback();
        HideLoading();
      },
      [this](const std::string&) {
        ReqFailCallback();
        HideLoading();
      });
}

void QnNewcomerWelfareTaskModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::NewcomerWelfareTask, std::move(newListener))) return;
  ReqStar([this] { ShowView(); }, ListenerFail());
}

QnnewcomerTask* QnNewcomerWelfareTaskModel::Record() {
  // The result is null while commonData is empty or holds another type. It points into commonData,
  // so storing a new plan ends its validity; copy the plan to keep it.
  return std::any_cast<QnnewcomerTask>(&commonData);
}

}  // namespace reward
