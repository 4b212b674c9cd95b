/*
 * Fetches ranked users page by page and opens the rank page on the first one. Show goes through
 * ReqStar, which stores page 1 as commonData and opens the view; the static ReqPage stores nothing
 * and leaves the entries to its caller.
 */
#include "reward/extensions/tasks/qn_friend_rebate_rank_model.h"

#include <string>
#include <string_view>
#include <utility>

#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnFriendRebateRankModel: ";

}  // namespace

void QnFriendRebateRankModel::ReqPage(std::int32_t page, std::int32_t size,
                                      std::function<void(const Page&)> success, Action fail) {
  frame::ServerRequestOptions options;
  options.get = true;
  options.query = frame::QueryPairs{{std::string(tasks::kPageNumKey), std::to_string(page)},
                                    {std::string(tasks::kPageSizeKey), std::to_string(size)}};
  // Takes a copy of `fail`, as the branch below also needs it when the request does not start.
  auto onFail = [fail](std::int64_t code, const std::string& msg) {
    platform::Log::Error(std::string(kLogPrefix) + std::to_string(code) + " " + msg);
    if (fail) fail();
  };
  if (!frame::StartRequest(
          frame::SendServerRequest<Page>(FrameConst::ServerHost() + std::string(tasks::kFriendRebateRankPath),
                                         std::string(), std::move(success), std::move(onFail), options),
          kLogPrefix)) {
    if (fail) fail();
  }
}

void QnFriendRebateRankModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  if (isLoading) ShowLoading();
  ReqPage(
      1, pageSize,
      [this](const Page& page) {
        HideLoading();
        // The record has to be stored before ShowView, because the rank view draws its first rows
        // from Record().
        commonData = page;
        ShowView();
        ReqSuccessCallback();
      },
      [this] {
        HideLoading();
        ReqFailCallback();
      });
}

void QnFriendRebateRankModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  // While the page is already up, the new listener is told of a failure and the current listener
  // stays in place.
  if (ViewIsShow(ExtendsSceneType::FriendRebateRank)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = std::move(newListener);
  sceneType = ExtendsSceneType::FriendRebateRank;
  ReqStar(nullptr, ListenerFail());
}

void QnFriendRebateRankModel::ShowWithLoading(std::shared_ptr<SDKViewLifeListener> newListener) {
  isLoading = true;
  Show(std::move(newListener));
}

void QnFriendRebateRankModel::ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> newListener) {
  isLoading = false;
  Show(std::move(newListener));
}

QnFriendRebateRankModel::Page* QnFriendRebateRankModel::Record() {
  // Points at the stored list itself, so a caller can append to it in place; null when commonData
  // holds no such list.
  return std::any_cast<Page>(&commonData);
}

}  // namespace reward
