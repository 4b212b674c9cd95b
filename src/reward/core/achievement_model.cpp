#include "reward/core/achievement_model.h"

#include <cstdint>
#include <utility>

#include "frame/net/server_reply.h"
#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/score_info_sys.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"

namespace reward {

namespace {

// Runs the request; `onData` gets the record of a code-0 reply. The overlay is hidden after
// `onData` (success) or before `fail`.
template <class T>
void Post(std::string_view path, std::string body, bool showLoading, std::function<void(const T&)> onData,
          AchievementModel::Fail fail) {
  if (!fail) fail = [](const std::string&) {};
  if (showLoading) QnSDKCommon::ShowLoading();
  auto hide = [showLoading] {
    if (showLoading) QnSDKCommon::HideLoading();
  };
  frame::ReplySuccess<T> onReply = [onData = std::move(onData), hide](const T& data) {
    onData(data);
    hide();
  };
  frame::ReplyFail onFail = [fail, hide](std::int64_t code, const std::string& msg) {
    hide();
    if (code == frame::kUnreadableReplyCode) {
      platform::Log::Error("AchievementModel: " + msg);
      fail("");
    } else {
      fail(msg);
    }
  };
  if (!frame::StartRequest(
          frame::SendServerRequest<T>(FrameConst::ServerHost() + std::string(path), std::move(body),
                                      std::move(onReply), std::move(onFail)),
          "AchievementModel: ")) {
    hide();
    fail("");
  }
}

AchievementModel::Success OrNothing(AchievementModel::Success success) {
  if (success) return success;
  return [](const std::shared_ptr<OvData_Achievement>&) {};
}

}  // namespace

AchievementModel& AchievementModel::Instance() {
  static AchievementModel instance;
  return instance;
}

void AchievementModel::GetData(bool showLoading, Success success, Fail fail) {
  success = OrNothing(std::move(success));
  Post<OvData_Achievement>(
      kStatePath, std::string(LoginConfig::kCommonDefault), showLoading,
      [success](const OvData_Achievement& data) { success(std::make_shared<OvData_Achievement>(data)); },
      std::move(fail));
}

void AchievementModel::ReachReward(bool showLoading, Success success, Fail fail) {
  success = OrNothing(std::move(success));
  Post<OvData_Achievement>(
      kClaimPath, std::string(LoginConfig::kCommonDefault), showLoading,
      [success](const OvData_Achievement& data) {
        if (data.userCoin) ScoreInfoSys::UpdateScore(data.userCoin->sysCode, data.userCoin->coin);
        success(std::make_shared<OvData_Achievement>(data));
      },
      std::move(fail));
}

void AchievementModel::DoubleReward(bool showLoading, std::shared_ptr<OvData_Achievement> data,
                                    Success success, Fail fail) {
  if (!fail) fail = [](const std::string&) {};
  if (!data) {
    platform::Log::Error("AchievementModel: double without the claimed record");
    fail("");
    return;
  }
  success = OrNothing(std::move(success));
  Post<OvDataDouble>(
      kDoublePath, std::string(kDoubleBody), showLoading,
      [data, success, fail](const OvDataDouble& doubled) {
        // Without both there is nothing to add to or to show.
        if (!doubled.award || !doubled.userCoin || !data->award) {
          platform::Log::Warning("AchievementModel: double reply without award or balance");
          fail("");
          return;
        }
        data->award->amount += doubled.award->amount;
        data->award->doubles = 0;
        data->userCoin = doubled.userCoin;
        ScoreInfoSys::UpdateScore(data->userCoin->sysCode, data->userCoin->coin);
        success(data);
      },
      std::move(fail));
}

void AchievementModel::ShowLoading() {
  QnSDKCommon::ShowLoading();
}
void AchievementModel::HideLoading() {
  QnSDKCommon::HideLoading();
}

void AchievementModel::AdShow() {
  SDKReport::AchievementAdShow();
}
void AchievementModel::AdClick() {
  SDKReport::AchievementAdClick();
}
void AchievementModel::AdSuccess() {
  SDKReport::AchievementAdSuccess();
}
void AchievementModel::AdFailed() {
  SDKReport::AchievementAdFailed();
}

}  // namespace reward
