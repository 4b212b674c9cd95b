/*
 * Sends the friend-rebate requests and passes their replies to callbacks. ReqStar and ReqPage both
 * go through ReqState, a paged GET, while ReqClaim sends a JSON body. Show resets the paging,
 * fetches through ReqStar and opens the view once the record is stored.
 */
#include "reward/extensions/tasks/qn_friend_rebate_model.h"

#include <string>
#include <utility>

#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "reward/core/ad_rebate_model.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnFriendRebateModel: ";
constexpr std::string_view kClaimLogPrefix = "QnFriendRebateModel claim: ";

// The answer of a failed request: the overlay goes, one log line, then `fail`.
frame::ReplyFail Failure(std::string_view prefix, std::function<void()> fail) {
  // The prefix is captured as a view, so it has to outlive the request; the callers pass constants
  // with static storage.
  return [prefix, fail = std::move(fail)](std::int64_t code, const std::string& msg) {
    extends::ViewModelBase::HideLoading();
    platform::Log::Error(std::string(prefix) + std::to_string(code) + " " + msg);
    if (fail) fail();
  };
}

}  // namespace

void QnFriendRebateModel::ReqState(std::int32_t page, std::function<void(const FriendRebate&)> success,
                                   Action fail) {
  ShowLoading();
  frame::ServerRequestOptions options;
  options.get = true;
  options.query = frame::QueryPairs{{std::string(tasks::kPageNumKey), std::to_string(page)},
                                    {std::string(tasks::kPageSizeKey), std::to_string(pageSize)}};
  auto onData = [success = std::move(success)](const FriendRebate& record) {
    HideLoading();
    if (success) success(record);
  };
  // `fail` is copied into the failure handler, not moved, because the branch for a request that
  // did not start still needs it.
  if (!frame::StartRequest(frame::SendServerRequest<FriendRebate>(
                               FrameConst::ServerHost() + std::string(tasks::kFriendRebatePath),
                               std::string(), std::move(onData), Failure(kLogPrefix, fail), options),
                           kLogPrefix)) {
    HideLoading();
    if (fail) fail();
  }
}

void QnFriendRebateModel::ReqStar(Action success, Action fail) {
  ReqState(
      pageNum,
      [this, success = std::move(success)](const FriendRebate& record) {
        // Stored before `success` runs, so that a view opened by that callback finds the record in
        // place.
        commonData = record;
        if (success) success();
      },
      std::move(fail));
}

void QnFriendRebateModel::ReqPage(std::int32_t page, std::function<void(const FriendRebate&)> success,
                                  Action fail) {
  // The page moves before the reply arrives and is not put back on failure, so a later ReqStar
  // asks for this page unless Show resets it.
  pageNum = page;
  ReqState(page, std::move(success), std::move(fail));
}

// The body nests one object in another: the coin type sits in an inner object, which is the value
// under kEnvelopeDataKey.
void QnFriendRebateModel::ReqClaim(std::string_view coinType, std::function<void(const FriendClaim&)> success,
                                   Action fail) {
  ShowLoading();
  platform::json::Value inner = platform::json::Value::object();
  inner[std::string(tasks::kCoinTypeKey)] = std::string(coinType);
  platform::json::Value body = platform::json::Value::object();
  body[std::string(AdRebateModel::kEnvelopeDataKey)] = std::move(inner);
  auto onData = [success = std::move(success)](const FriendClaim& claim) {
    HideLoading();
    if (success) success(claim);
  };
  if (!frame::StartRequest(frame::SendServerRequest<FriendClaim>(
                               FrameConst::ServerHost() + std::string(tasks::kFriendRebateClaimPath),
                               body.dump(), std::move(onData), Failure(kClaimLogPrefix, fail)),
                           kClaimLogPrefix)) {
    HideLoading();
    if (fail) fail();
  }
}

void QnFriendRebateModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  // When BeginShow refuses, nothing is requested and the paging fields keep their values.
  if (!BeginShow(ExtendsSceneType::FriendRebate, std::move(newListener))) return;
  // Both fields must be set before ReqStar, which reads them for its query; an earlier ReqPage may
  // have left pageNum on a later page.
  pageNum = 1;
  pageSize = 10;
  ReqStar([this] { ShowView(); }, ListenerFail());
}

void QnFriendRebateModel::ShowWithLoading(std::shared_ptr<SDKViewLifeListener> newListener) {
  isLoading = true;
  Show(std::move(newListener));
}

void QnFriendRebateModel::ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> newListener) {
  isLoading = false;
  Show(std::move(newListener));
}

const FriendRebate* QnFriendRebateModel::Record() const {
  // The pointer form of any_cast gives null instead of throwing when commonData is empty or holds
  // another type.
  return std::any_cast<FriendRebate>(&commonData);
}

}  // namespace reward
