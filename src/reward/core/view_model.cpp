/*
 * Decides when a reward scene may open its view or an interstitial by holding request counts,
 * close counts and the last show time against the scene's pacing row, then opens and reports the
 * view. The member sceneType picks the play-count key, the view and the report name, so it must be
 * set before those calls; BeginShow sets it once its checks pass. Play counts are stored settings,
 * while the pacing counters are plain members of the model.
 */
#include "reward/core/view_model.h"

#include <utility>

#include "bridge/platform_util.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/data/stored.h"
#include "reward/core/frame_const.h"
#include "reward/core/game_code.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/sdk_report.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/track_model.h"
#include "reward/core/view_reports.h"

namespace reward {

namespace {

constexpr std::string_view kPlayCountPrefix = "reward.playCount.";

// The callback takes copies of the name and the text, since the answer may come after this
// function has returned. The log line is written only for a success answer.
void Send(std::string_view eventName, const bridge::TextMap& values) {
  const std::string name(eventName);
  const std::string text = platform::json::Write(values);
  TrackModel::ReportEvent(name, values,
                          [name, text] { platform::Log::Info("report " + name + " sent: " + text); });
}

// Every gate refusal is one line.
void Refused(SceneType scene, const std::string& why) {
  platform::Log::Info("ViewModel " + ValueName(scene) + ": " + why);
}

}  // namespace

std::string PlayCountKey(std::string_view valueName) {
  return std::string(kPlayCountPrefix) + std::string(valueName);
}

// The stored value is looked up by the current sceneType on each call, so changing the type
// switches to another scene's count.
int ViewModelBase::currentLevel() const {
  return platform::Stored<int>(PlayCountKey(ValueName(sceneType)), 0).Get();
}

void ViewModelBase::SetCurrentLevel(int value) {
  platform::Stored<int>(PlayCountKey(ValueName(sceneType)), 0).Set(value);
}

// A cap of 0 is reached at once, as a count of 0 already meets it; -1 switches the cap off.
bool ViewModelBase::IsUpLimit() const {
  return sceneConfig && sceneConfig->levelMaxPerDay >= 0 && currentLevel() >= sceneConfig->levelMaxPerDay;
}

bool ViewModelBase::IsTimeToShow() {
  // The cap is tested directly and not through the virtual IsUpLimit, so an override does not
  // alter this gate. A capped request returns before the counters move.
  if (sceneConfig && sceneConfig->levelMaxPerDay >= 0 && currentLevel() >= sceneConfig->levelMaxPerDay) {
    Refused(sceneType, "daily cap " + std::to_string(sceneConfig->levelMaxPerDay) + " reached");
    return false;
  }
  ++_firstOpenTimes;
  ++_OpenTimes;
  if (sceneConfig) {
    // With firstTimes 3 and lockTimes 2, requests 1 and 2 are refused and 3 shows. Request 4 is
    // refused with _OpenTimes at 1, and request 5 reaches 2 and goes on to the time lock.
    if (_firstOpenTimes < sceneConfig->firstTimes) {
      Refused(sceneType, "first show at request " + std::to_string(sceneConfig->firstTimes) + ", this is " +
                             std::to_string(_firstOpenTimes));
      return false;
    }
    // The first show skips both locks. With firstTimes at 0 or below this never matches, as the
    // count is already 1 on the first request, and the locks decide from the start.
    if (_firstOpenTimes == sceneConfig->firstTimes) {
      _OpenTimes = 0;
      return true;
    }
    if (_OpenTimes < sceneConfig->lockTimes) {
      Refused(sceneType, "next show after " + std::to_string(sceneConfig->lockTimes) + " requests, this is " +
                             std::to_string(_OpenTimes));
      return false;
    }
  }
  const double seconds = (platform::DateTime::Now() - lastShowTime).TotalSeconds();
  // The comparison is strict, so a wait of exactly lockInterval seconds is still refused. The gate
  // only reads lastShowTime and leaves updating it to others.
  if (!sceneConfig || seconds > sceneConfig->lockInterval) {
    _OpenTimes = 0;
    return true;
  }
  Refused(sceneType, std::to_string(seconds) + " s since the last show, the lock is " +
                         std::to_string(sceneConfig->lockInterval) + " s");
  return false;
}

// With firstInterstitial 2 and screenInterstitial 3, the advertisement comes at closes 2, 5 and 8,
// because each one restarts _sceneCloseTime. A setting below 1 turns its own rule off.
bool ViewModelBase::IsShowInterstitialAd() {
  if (!sceneConfig) return false;
  ++_firstSceneCloseTime;
  ++_sceneCloseTime;
  if (sceneConfig->firstInterstitial >= 1 && _firstSceneCloseTime == sceneConfig->firstInterstitial) {
    _sceneCloseTime = 0;
    return true;
  }
  // This rule does not wait for the first one: with firstInterstitial 5 and screenInterstitial 3,
  // close 3 already passes.
  if (sceneConfig->screenInterstitial >= 1 && _sceneCloseTime >= sceneConfig->screenInterstitial) {
    _sceneCloseTime = 0;
    return true;
  }
  Refused(sceneType, "interstitial every " + std::to_string(sceneConfig->screenInterstitial) +
                         " closes, this is " + std::to_string(_sceneCloseTime));
  return false;
}

void ViewModelBase::ShowView() {
  if (IsUpLimit()) {
    switch (sceneType) {
      case SceneType::FloatBox:
      case SceneType::BubbleBox:
      case SceneType::OfflineBox:
        return;
      case SceneType::PopupBox:
        // Asked for by the player (the box is loading its offer): say the day's boxes are used up.
        if (isLoading()) QnToastView::ShowLimitTips();
        return;
      default:
        break;
    }
  }
  ReportEvent_pageShow(sceneType);
  SDKUIManager::Instance().ShowView(sceneType, listener);
}

void ViewModelBase::DestroyView() {
  SDKUIManager::Instance().DestroyView(sceneType);
}

bool ViewModelBase::ViewIsShow(SceneType) const {
  return SDKUIManager::Instance().IsShow(sceneType);
}

void ViewModelBase::SetReqCallBack(Action success, Action fail) {
  reqSuccess = std::move(success);
  reqFail = std::move(fail);
}

void ViewModelBase::ReqSuccessCallback() {
  // Runs a copy, so the action may call SetReqCallBack without destroying the function being
  // executed. The member stays set, and a second call runs it again.
  if (Action call = reqSuccess) call();
}

void ViewModelBase::ReqFailCallback() {
  if (Action call = reqFail) call();
}

void ViewModelBase::ReportEvent_spinClick() {
  const std::string* page = FrameConst::gameStaticMap().Find(sceneType);
  if (!page) {
    platform::Log::Warning("ViewModel " + ValueName(sceneType) + ": no report name, spin click not reported");
    return;
  }
  Send(kSpinClickEvent, {{std::string(SDKReport::kPageKey), *page},
                         {std::string(kStatusKey), std::to_string(GetSpinStatus())},
                         {std::string(kSignCheckKey), GetSignCheckDay().value_or("")}});
}

int ViewModelBase::GetSpinStatus() const {
  if (IsUpLimit()) return 3;
  if (IsAdPlay()) return 2;
  return 1;
}

void ViewModelBase::ShowLoading() {
  QnSDKCommon::ShowLoading();
}

void ViewModelBase::HideLoading() {
  QnSDKCommon::HideLoading();
}

// A scene without a game code still gets a complete body, carrying the value name of
// GameCode::None.
std::string ViewModelBase::GetReqParam() const {
  const GameCode* code = FrameConst::gameCodeMap().Find(sceneType);
  if (!code) platform::Log::Warning("ViewModel " + ValueName(sceneType) + ": no game code");
  return std::string(kReqParamPrefix) + ValueName(code ? *code : GameCode::None) +
         std::string(kReqParamSuffix);
}

void ViewModelBase::ReportEvent_pageShow(SceneType scene) {
  const std::string* page = FrameConst::gameStaticMap().Find(scene);
  if (!page) {
    platform::Log::Warning("ViewModel " + ValueName(scene) + ": no report name, page show not reported");
    return;
  }
  SendPageShow(*page);
}

void ViewModelBase::SendPageShow(const std::string& page) {
  view_reports::SendPageReport(kPageShowEvent, page);
}

// A refusal leaves the earlier sceneType and listener untouched and tells only the new listener,
// before this returns. A null listener is accepted, and the caller then learns of the refusal from
// the result alone.
bool ViewModelBase::BeginShow(SceneType scene, std::shared_ptr<SDKViewLifeListener> newListener) {
  if (ViewIsShow(scene) || !QnSDK::SceneEntrance(scene)) {
    if (newListener) newListener->OnFail(std::string(kRefusedMessage));
    return false;
  }
  sceneType = scene;
  listener = std::move(newListener);
  return true;
}

}  // namespace reward
