#include "reward/cashout/settlement_model.h"

#include <cstdint>
#include <utility>

#include "frame/net/server_reply.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/data/json.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/score_info_sys.h"
#include "reward/core/sdk_report.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/track_model.h"

namespace reward::cashout {

std::shared_ptr<OvDataCommon> SettlementModel::data;
SceneType SettlementModel::sceneType = SceneType::None;
GameCode SettlementModel::gameCode = GameCode::None;
bool SettlementModel::isGetDoubleAward = false;
platform::Action<> SettlementModel::closeCallback;

namespace {
const bool kForgetsSettlement = [] {
  platform::ProcessState::OnEveryReset(&SettlementModel::data, [] {
    SettlementModel::data.reset();
    SettlementModel::sceneType = SceneType::None;
    SettlementModel::gameCode = GameCode::None;
    SettlementModel::isGetDoubleAward = false;
    SettlementModel::closeCallback.Clear();
  });
  return true;
}();

constexpr std::string_view kLogPrefix = "SettlementModel: ";

bool Complete(const OvDataCommon* record) {
  return record && record->award && record->userCoin;
}

// The message of a failure text that is an envelope; empty otherwise.
std::string MessageOf(const std::string& text) {
  frame::envelope::Parts parts = frame::envelope::Split(text);
  return parts.error.empty() ? parts.msg : std::string();
}

std::string PageName(SceneType scene) {
  const std::string* name = FrameConst::gameStaticMap().Find(scene);
  return name ? *name : std::string();
}

void Send(std::string_view event, bridge::TextMap values) {
  TrackModel::ReportEvent(std::string(event), values, [values] {
    platform::Log::Info(std::string(kLogPrefix) + platform::json::Write(values));
  });
}

bridge::TextMap BalanceValues(bool isDouble) {
  const OvUserCoin& coin = *SettlementModel::data->userCoin;
  return {{std::string(SettlementModel::kBalanceKey), DoubleExtensions::ToCurrencyString(coin.coin, true)},
          {std::string(SettlementModel::kCoinCodeKey), coin.sysCode},
          {std::string(SettlementModel::kDoubleKey),
           std::string(isDouble ? SettlementModel::kYes : SettlementModel::kNo)}};
}
}  // namespace

void SettlementModel::Show(std::shared_ptr<OvDataCommon> postData, SceneType scene,
                           std::shared_ptr<SDKViewLifeListener> listener) {
  if (!Complete(postData.get())) {
    platform::Log::Info(std::string(kLogPrefix) + "no reward to settle");
    return;
  }
  isGetDoubleAward = false;
  data = std::move(postData);
  sceneType = scene;
  if (const GameCode* code = FrameConst::gameCodeMap().Find(scene)) gameCode = *code;
  SDKUIManager::Instance().ShowView(SceneType::Settlement, std::move(listener));
  ScoreInfoSys::UpdateScore(data->userCoin->sysCode, data->userCoin->coin);
  ReportEvent_rewardReceive(false);
}

std::string SettlementModel::DoubleBody(GameCode code) {
  return platform::json::Value{{std::string(settlement::kGameCodeKey), ValueName(code)}}.dump();
}

void SettlementModel::ReqDouble(Action success, Fail fail) {
  if (!data) return;
  if (!success) success = [] {};
  if (!fail) fail = [](const std::string&) {};
  // The reply lands on the settlement that asked; a later Show has replaced it by then.
  std::shared_ptr<OvDataCommon> asked = data;
  frame::ReplySuccess<OvDataDouble> onReply = [asked, success, fail](const OvDataDouble& doubled) {
    if (!doubled.award || !doubled.userCoin) {
      platform::Log::Warning(std::string(kLogPrefix) + "double reply without award or balance");
      fail("");
      return;
    }
    asked->award->amount += doubled.award->amount;
    asked->award->doubles = 0;
    asked->userCoin = doubled.userCoin;
    ScoreInfoSys::UpdateScore(asked->userCoin->sysCode, asked->userCoin->coin);
    if (asked == data) {
      isGetDoubleAward = true;
      ReportEvent_rewardReceive(true);
    }
    success();
  };
  frame::ReplyFail onFail = [fail](std::int64_t code, const std::string& msg) {
    if (code == frame::kNoReplyCode) {
      fail(MessageOf(msg));
    } else if (code == frame::kUnreadableReplyCode) {
      platform::Log::Warning(std::string(kLogPrefix) + msg);
      fail("");
    } else {
      fail(msg);
    }
  };
  if (!frame::StartRequest(
          frame::SendServerRequest<OvDataDouble>(FrameConst::ServerHost() + std::string(kDoublePath),
                                                 DoubleBody(gameCode), std::move(onReply), onFail),
          kLogPrefix)) {
    fail("");
  }
}

void SettlementModel::ReportEvent_rewardReceive(bool isDouble) {
  if (!Complete(data.get())) return;
  Send(kRewardReceiveEvent, BalanceValues(isDouble));
}

void SettlementModel::ReportEvent_rewardButtomClick(bool isNoThank) {
  if (isNoThank) {
    Send(kNoThanksEvent, {{std::string(SDKReport::kPageKey), PageName(sceneType)}});
    return;
  }
  if (!Complete(data.get())) return;
  Send(kButtonClickEvent, BalanceValues(data->award->doubles == 1));
}

}  // namespace reward::cashout
