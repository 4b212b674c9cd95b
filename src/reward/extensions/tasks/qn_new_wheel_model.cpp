/*
 * Decides whether the wheel may open, loads its slots and requests the prize. Show goes through
 * BeginShow, the SDK configuration, IsTimeToShow and ReqStar, and only a drawable set of slots
 * leads to ShowView; a failure after BeginShow reaches the listener as OnFail. ReqFinished is a
 * separate request that brings the reward and updates the score. IsTimeToShow and
 * IsShowInterstitialAd advance counters as they answer, so call them once per opening or close,
 * not as plain queries.
 */
#include "reward/extensions/tasks/qn_new_wheel_model.h"

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "reward/core/ad_rebate_model.h"
#include "reward/core/frame_const.h"
#include "reward/core/game_code.h"
#include "reward/core/header_utils.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/user_score_info.h"
#include "reward/core/view_model.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnNewWheelModel: ";

void Refused(const std::string& why) {
  platform::Log::Info(std::string(kLogPrefix) + ValueName(ExtendsSceneType::NewLuckyWheel) + ": " + why);
}

}  // namespace

QnNewWheelModel::QnNewWheelModel()
    : currentLevel_(PlayCountKey(ValueName(ExtendsSceneType::NewLuckyWheel)), 0) {
  sceneType = ExtendsSceneType::NewLuckyWheel;
}

int QnNewWheelModel::currentLevel() const {
  return currentLevel_.Get();
}

void QnNewWheelModel::SetCurrentLevel(int value) {
  currentLevel_.Set(value);
}

void QnNewWheelModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::NewLuckyWheel, std::move(newListener))) return;
  EnterSDKConfigManager::Instance().GetConfig([this](const std::optional<QnEnterSdkConfig>& config) {
    // Shared by the three ways to fail: no configuration, an opening refused by the limits, and a
    // failed slot request.
    auto fail = [this] {
      if (listener) listener->OnFail(std::string(LoginConfig::kCommonDefault));
    };
    if (!config) {
      fail();
      return;
    }
    // Must be set before IsTimeToShow, which takes its limits from sceneConfig. That check in turn
    // precedes ReqStar, so a refused opening costs no slot request.
    sceneConfig = EnterSDKConfigManager::Instance().GetGameSceneConfig(ValueName(GameCode::LuckyWheel));
    if (!IsTimeToShow()) {
      fail();
      return;
    }
    ReqStar([this] { ShowView(); }, fail);
  });
}

void QnNewWheelModel::Play(std::shared_ptr<SDKViewLifeListener> newListener) {
  // Set before Show, so that the flag is already up when anything Show starts looks at it.
  isPlay = true;
  Show(std::move(newListener));
}

void QnNewWheelModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  ReqConfig(
      [this](const QnNewWheelConfigs& config) {
        HideLoading();
        // Stored before the success callback, which opens the view.
        ItemConfig = config;
        // A wheel without slots, or with more than the jitter leaves room for, cannot be drawn.
        if (config.wheelRewards.empty() || config.wheelRewards.size() > kMaxSlots) {
          platform::Log::Error(std::string(kLogPrefix) + "a wheel of " +
                               std::to_string(config.wheelRewards.size()) + " slots is refused");
          ReqFailCallback();
          return;
        }
        ReqSuccessCallback();
      },
      [this](const std::string&) {
        HideLoading();
        ReqFailCallback();
      });
}

void QnNewWheelModel::ReqConfig(ConfigSuccess success, Fail fail) {
  // Captures fail by copy, because the same callback is needed below if the request cannot be
  // started.
  auto onFail = [fail](std::int64_t, const std::string& msg) {
    platform::Log::Info(std::string(kLogPrefix) + "configuration failed: " + msg);
    if (fail) fail(msg);
  };
  frame::ServerRequestOptions options;
  options.get = true;
  if (!frame::StartRequest(frame::SendServerRequest<QnNewWheelConfigs>(
                               FrameConst::ServerHost() + std::string(tasks::kNewWheelConfigPath),
                               std::string(), std::move(success), std::move(onFail), options),
                           kLogPrefix)) {
    if (fail) fail(std::string(LoginConfig::kCommonDefault));
  }
}

void QnNewWheelModel::ReqFinished(RewardSuccess success, Fail fail) {
  HeaderUtils::ChangeHeader();
  const auto started = std::chrono::steady_clock::now();
  auto seconds = [started] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  platform::json::Value inner = platform::json::Value::object();
  inner[std::string(AdRebateModel::kGameCodeKey)] = std::string(tasks::kNewWheelGameCode);
  platform::json::Value body = platform::json::Value::object();
  body[std::string(AdRebateModel::kEnvelopeDataKey)] = std::move(inner);
  extends::ViewModelBase::ShowLoading();
  auto onData = [success](const QnNewWheelReward& reward) {
    extends::ViewModelBase::HideLoading();
    // The score is updated before the success callback, so the callback already sees the new
    // balance. A reward that adds no coins leaves the score alone.
    if (reward.addCoin > 0) UserScoreInfo::UpdateScore(reward.coin, reward.bonus);
    if (success) success(reward);
  };
  auto onFail = [fail, seconds](std::int64_t code, const std::string& msg) {
    extends::ViewModelBase::HideLoading();
    // A failure without any reply is not reported; other failures are, with the seconds since the
    // request began.
    if (code != frame::kNoReplyCode) SDKReport::TrackAdRebate(seconds(), false);
    if (fail) fail(msg);
  };
  if (!frame::StartRequest(frame::SendServerRequest<QnNewWheelReward>(
                               FrameConst::ServerHost() + std::string(AdRebateModel::kRebatePath),
                               body.dump(), std::move(onData), std::move(onFail)),
                           kLogPrefix)) {
    // If the request does not start, the loading panel shown above has to be closed here.
    extends::ViewModelBase::HideLoading();
    if (fail) fail(std::string(LoginConfig::kCommonDefault));
  }
}

bool QnNewWheelModel::IsTimeToShow() {
  // A negative cap means no cap, and 0 refuses every opening. A refusal here returns before the
  // counters move, so it does not count as an opening.
  if (sceneConfig && sceneConfig->levelMaxPerDay >= 0 && currentLevel() >= sceneConfig->levelMaxPerDay) {
    Refused("daily cap " + std::to_string(sceneConfig->levelMaxPerDay) + " reached");
    return false;
  }
  ++_firstOpenTimes;
  ++_OpenTimes;
  if (sceneConfig) {
    // With firstTimes 2 and lockTimes 3, counting from zero, opening 1 is refused, 2 is shown
    // without a time check, 3 and 4 are refused, and 5 goes on to the interval check.
    if (_firstOpenTimes == sceneConfig->firstTimes) {
      _OpenTimes = 0;
      return true;
    }
    if (_OpenTimes < sceneConfig->lockTimes) {
      Refused("lockTimes " + std::to_string(sceneConfig->lockTimes) + ", openings " +
              std::to_string(_OpenTimes));
      return false;
    }
  }
  const double seconds = lastShowTime ? (platform::DateTime::Now() - *lastShowTime).TotalSeconds() : 0;
  // The wait must exceed lockInterval; an equal one is refused. No settings or no earlier show
  // lets the wheel open. A refusal for time keeps _OpenTimes, so the next opening need not earn
  // lockTimes again.
  if (!sceneConfig || !lastShowTime || seconds > sceneConfig->lockInterval) {
    _OpenTimes = 0;
    return true;
  }
  Refused(std::to_string(seconds) + " s since the last close, lockInterval " +
          std::to_string(sceneConfig->lockInterval));
  return false;
}

bool QnNewWheelModel::IsShowInterstitialAd() {
  if (!sceneConfig) return false;
  ++_firstSceneCloseTime;
  ++_sceneCloseTime;
  // A setting below 1 switches its rule off. With firstInterstitial 1 and screenInterstitial 3,
  // counting from zero, closes 1 and 4 bring an ad, because each ad restarts _sceneCloseTime.
  // _firstSceneCloseTime is not reset here.
  if ((sceneConfig->firstInterstitial >= 1 && _firstSceneCloseTime == sceneConfig->firstInterstitial) ||
      (sceneConfig->screenInterstitial >= 1 && _sceneCloseTime >= sceneConfig->screenInterstitial)) {
    _sceneCloseTime = 0;
    return true;
  }
  Refused("screenInterstitial " + std::to_string(sceneConfig->screenInterstitial) + ", closes " +
          std::to_string(_sceneCloseTime));
  return false;
}

}  // namespace reward
