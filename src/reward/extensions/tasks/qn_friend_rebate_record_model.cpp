/*
 * Fetches pages of coin records and opens the history screen once the first page is in. Both kinds
 * of request go through Send, which owns the failure path: ReqStar keeps page 1 in commonData,
 * where Record finds it, while ReqPage hands its page to the caller and leaves the stored one
 * alone. Show sends nothing unless BeginShow returns true.
 */
#include "reward/extensions/tasks/qn_friend_rebate_record_model.h"

#include <string>
#include <string_view>
#include <utility>

#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnFriendRebateRecordModel: ";

}  // namespace

void QnFriendRebateRecordModel::Send(std::int32_t page,
                                     std::function<void(const FriendRebateRecords&)> success, Action fail) {
  frame::ServerRequestOptions options;
  options.get = true;
  options.query = frame::QueryPairs{{std::string(tasks::kPageNumKey), std::to_string(page)},
                                    {std::string(tasks::kPageSizeKey), std::to_string(pageSize)}};
  // Hides the overlay for both callers, which is why ReqPage can pass no failure callback. `fail`
  // is captured by copy because the branch below still needs it.
  auto onFail = [fail](std::int64_t code, const std::string& msg) {
    HideLoading();
    platform::Log::Error(std::string(kLogPrefix) + std::to_string(code) + " " + msg);
    if (fail) fail();
  };
  if (!frame::StartRequest(frame::SendServerRequest<FriendRebateRecords>(
                               FrameConst::ServerHost() + std::string(tasks::kFriendRebateRecordPath),
                               std::string(), std::move(success), std::move(onFail), options),
                           kLogPrefix)) {
    HideLoading();
    if (fail) fail();
  }
}

void QnFriendRebateRecordModel::ReqStar(Action success, Action fail) {
  Send(
      1,
      [this, success = std::move(success)](const FriendRebateRecords& records) {
        // Stored before `success` runs, because the screen that ShowView opens reads it through
        // Record.
        commonData = records;
        if (success) success();
      },
      std::move(fail));
}

void QnFriendRebateRecordModel::ReqPage(std::int32_t page,
                                        std::function<void(const FriendRebateRecords&)> success) {
  // Must come before Send, which can hide the overlay again before it returns.
  ShowLoading();
  Send(
      page,
      [success = std::move(success)](const FriendRebateRecords& records) {
        HideLoading();
        if (success) success(records);
      },
      nullptr);
}

void QnFriendRebateRecordModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::FriendRebateRecord, std::move(newListener))) return;
  ReqStar([this] { ShowView(); }, ListenerFail());
}

void QnFriendRebateRecordModel::ShowWithLoading(std::shared_ptr<SDKViewLifeListener> newListener) {
  isLoading = true;
  Show(std::move(newListener));
}

void QnFriendRebateRecordModel::ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> newListener) {
  isLoading = false;
  Show(std::move(newListener));
}

FriendRebateRecords* QnFriendRebateRecordModel::Record() {
  // Null when commonData is empty or holds another type, so callers test it. The pointer leads
  // into commonData, so a caller that keeps the records copies them.
  return std::any_cast<FriendRebateRecords>(&commonData);
}

}  // namespace reward
