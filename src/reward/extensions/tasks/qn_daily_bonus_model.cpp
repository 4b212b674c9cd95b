/*
 * Turns the server's answer into the record that the button and the screen share. ReqConfig
 * adjusts a copy of the answer, hands it to its caller and then broadcasts it. ReqStar adds the
 * loading overlay and keeps the record in commonData, where the screen picks it up through Record.
 * Both Show overloads pass BeginShow first, then open the screen, one after a request and the
 * other on the record it is given.
 */
#include "reward/extensions/tasks/qn_daily_bonus_model.h"

#include <any>
#include <string>
#include <string_view>
#include <utility>

#include "bridge/platform_util.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/text/number_format.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnDailyBonusModel: ";

// Runs at load to register the clearing of subscribers on every reset. Only the address of
// infoSyncListener is used here, because it is defined further down and may not be constructed
// yet.
const bool kForgetsListeners = [] {
  platform::ProcessState::OnEveryReset(&QnDailyBonusModel::infoSyncListener,
                                       [] { QnDailyBonusModel::infoSyncListener.Clear(); });
  return true;
}();

}  // namespace

platform::Action<const QnDailyBonusConfigModel&> QnDailyBonusModel::infoSyncListener;

void QnDailyBonusModel::ApplyEcpm(QnDailyBonusConfigModel& info, float e) {
  if (!(e > 0) || !info.ecpmItems) return;
  const double ecpm = e;
  for (const QnNewUserEcpmItem& band : *info.ecpmItems) {
    // The lower end is included and the upper is not; a negative maxECPM means no upper end. With
    // bands 0 to 5 and 5 to -1, an e of 5 lies in the second only.
    const bool inside = band.minECPM <= ecpm && (ecpm < band.maxECPM || band.maxECPM < 0);
    if (!inside || band.canTake != 0) continue;
    const std::string text = platform::text::FormatNumber(e, "0.00");
    platform::Log::Info(std::string(kLogPrefix) + "envelope withdrawn at eCPM " + text);
    info.isTakeEnvelope = 1;
    SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_page_hide,
                             bridge::TextMap{{std::string(tasks::kEcpmKey), text}});
  }
}

void QnDailyBonusModel::ReqConfig(Success success, Fail fail) {
  auto onData = [success = std::move(success)](const QnDailyBonusConfigModel& fetched) {
    QnDailyBonusConfigModel info = fetched;
    ApplyEcpm(info, bridge::PlatformUtil::GetInstance().GetFirstAdEcpm());
    if (info.envelopeRewardType == 1) info.isTakeEnvelope = 1;
    if (success) success(info);
    infoSyncListener.Invoke(info);
  };
  // The callback is copied, not moved, because it is needed again below if the request cannot
  // start.
  auto onFail = [fail](std::int64_t, const std::string& msg) {
    platform::Log::Info(std::string(kLogPrefix) + "failed: " + msg);
    if (fail) fail(msg);
  };
  if (!frame::StartRequest(
          frame::SendServerRequest<QnDailyBonusConfigModel>(
              FrameConst::ServerHost() + std::string(tasks::kDailyBonusPath),
              std::string(LoginConfig::kCommonDefault), std::move(onData), std::move(onFail)),
          kLogPrefix)) {
    if (fail) fail(std::string(LoginConfig::kCommonDefault));
  }
}

void QnDailyBonusModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  ReqConfig(
      [this](const QnDailyBonusConfigModel& info) {
        HideLoading();
        // Must be set before the callback, since the screen opened from it reads Record in its
        // Start.
        commonData = info;
        ReqSuccessCallback();
      },
      [this](const std::string&) {
        HideLoading();
        ReqFailCallback();
      });
}

void QnDailyBonusModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::DailyBonus, std::move(newListener))) return;
  ReqStar([this] { ShowView(); }, ListenerFail());
}

void QnDailyBonusModel::Show(const QnDailyBonusConfigModel& info,
                             std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::DailyBonus, std::move(newListener))) return;
  commonData = info;
  ShowView();
}

QnDailyBonusConfigModel* QnDailyBonusModel::Record() {
  // The pointer form gives null when commonData is empty or holds another type; otherwise the
  // result points into commonData and is good only until that is assigned again.
  return std::any_cast<QnDailyBonusConfigModel>(&commonData);
}

}  // namespace reward
