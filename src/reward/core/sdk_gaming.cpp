/*
 * Hosts the reward layer's running parts on one persistent object. Create makes it, Awake sets up
 * sound, the bridge and the one-second loop, and Start attaches the camera; from then on Update
 * drives the timers and the native advertisement check. A device call takes an id from
 * bindCallBack, and its answer comes back through SDKCallBack to the action filed under that id.
 * The online counters live in stored settings rather than in the object, so a new host carries on
 * from the old values.
 */
#include "reward/core/sdk_gaming.h"

#include <exception>

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/core/methods.h"
#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "platform/data/stored.h"
#include "platform/system/screen.h"
#include "platform/text/date_format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "reward/core/ad_model.h"
#include "reward/core/config_manager.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/reward_audio.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_extends_res_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/time_mgr.h"
#include "reward/core/timer_manager.h"

namespace reward {

platform::Ref<SDKGaming> SDKGaming::instance;

namespace {

// The online seconds counted so far and the last whole minute reported.
platform::Stored<int> onlineSeconds{std::string(SDKGaming::kOnlineSecondsKey), 0};
platform::Stored<int> lastReportedMinute{std::string(SDKGaming::kLastReportedMinuteKey), 0};
platform::Stored<int> logSwitch{std::string(SDKGaming::kLogSwitchKey), 0};

std::string LocalNowText() {
  return FrameConst::WriteInvariantDate(platform::DateTime::Now());
}

// One action for every day change: the fresh limits go to the device side.
void PassAdLimits(const std::optional<QnEnterSdkConfig>& config) {
  // Limits no reply has given: the device side keeps its own.
  if (!config || !config->dailyAdLimit || !config->userDailyAdNum) return;
  // An exception from the bridge is logged and ends here, so it cannot travel back into the code
  // that delivered the config.
  try {
    bridge::PlatformUtil::GetInstance().SetAdLimitConfig(*config->dailyAdLimit, *config->userDailyAdNum);
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("platform bridge unavailable: ") + e.what());
  }
}

}  // namespace

// Registration sits in a static initialiser, so it runs once per process even if a destroyed host
// is made again. The registered names are the message names the device side has to use.
SDKGaming& SDKGaming::Create() {
  if (instance) return *instance;
  static const bool registered = [] {
    platform::Methods::Register<SDKGaming>("SDKCallBack", &SDKGaming::SDKCallBack);
    platform::Methods::Register<SDKGaming>("OnOkSpinReady", &SDKGaming::OnOkSpinReady);
    return true;
  }();
  (void)registered;
  platform::GameObject* go = platform::GameObject::Create(std::string(kObjectName));
  return *go->AddComponent<SDKGaming>();
}

void SDKGaming::Awake() {
  // Set before the calls below, so code they reach can already find the host.
  instance = this;
  platform::DontDestroyOnLoad(&gameObject());
  platform::Settings::Current().SetString(FrameConst::SDK_GAME_START_TIME, LocalNowText());
  platform::GameObject* audio = platform::GameObject::Create(std::string(AudioManager::kObjectName));
  platform::DontDestroyOnLoad(audio);
  audio->AddComponent<AudioManager>();
  try {
    bridge::PlatformUtil::GetInstance().InitApplovinMax();
  } catch (const std::exception& e) {
    // Without the device classes there is no bridge; the game runs without the reward side.
    platform::Log::Error(std::string("platform bridge unavailable: ") + e.what());
  }
  // Started outside the try block, so online time is counted even when the bridge is unavailable.
  platform::StartTask(*this, OnlineLoop());
  screenCenter = {platform::Screen::Width() * 0.5f, platform::Screen::Height() * 0.5f};
}

void SDKGaming::Start() {
  SDKUIManager::Instance().SetUICamera(uiCamera.Get());
  if (SDKConfig::Instance().loginConfig.isOpenLog || logSwitch.Get() == 1) ShowLogView();
}

void SDKGaming::ShowLogView() {
  if (SDKUIManager::Instance().IsShow(SceneType::Log)) return;
  SDKUIManager::Instance().ShowView(SceneType::Log);
}

platform::Task SDKGaming::OnlineLoop() {
  for (;;) {
    co_await platform::WaitForSeconds(1.0f);
    OnlineSecond();
  }
}

// Counts one second and reports when a new whole minute is reached. With 59 seconds stored, this
// pass makes 60, which is minute 1, and reports it; 61 to 119 still give minute 1 and return
// early; 120 reports minute 2. The day check below the early return therefore runs only in a pass
// that reports a minute.
void SDKGaming::OnlineSecond() {
  const int seconds = onlineSeconds.Get() + 1;
  onlineSeconds.Set(seconds);
  // Days of the year start at 1, so 0 is free to mean "not taken yet". The first pass only records
  // the day and does not count as a change.
  if (dayMarker == 0) dayMarker = TimeMgr::Instance().NowTime().DayOfYear();
  const int minutes = seconds / 60;
  if (lastReportedMinute.Get() >= minutes) return;
  lastReportedMinute.Set(minutes);
  SDKReport::TrackOnlineTime(minutes);
  const int today = TimeMgr::Instance().NowTime().DayOfYear();
  // Compared for inequality, not order, so the step from day 365 back to day 1 at New Year also
  // counts as a change.
  if (today == dayMarker) return;
  dayMarker = today;
  // The old config is removed before the new one is requested; PassAdLimits then forwards the
  // limits if the answer holds both of them.
  EnterSDKConfigManager::Instance().RemoveConfig();
  EnterSDKConfigManager::Instance().GetConfig(PassAdLimits);
}

void SDKGaming::OnApplicationFocus(bool hasFocus) {
  platform::Log::Info(std::string("SDKGaming: focus ") + (hasFocus ? "gained" : "lost"));
  // Written only when focus is lost, so the leave time can still be read after the player returns.
  if (!hasFocus) platform::Settings::Current().SetString(FrameConst::SDK_GAME_PAUSE_TIME, LocalNowText());
}

// Walks the hits in the order RaycastAll gives them and skips those without a graphic raycaster
// and the two overlay canvases. With hits on QnToastCanvas and then on a canvas named Shop, the
// answer is "Shop".
std::string SDKGaming::TopEntrance() const {
  std::vector<platform::RaycastResult> hits;
  platform::EventSystem::RaycastAll(screenCenter, hits);
  for (const platform::RaycastResult& hit : hits) {
    const platform::GraphicRaycaster* raycaster = hit.module.Get();
    if (!raycaster) continue;
    const std::string& name = raycaster->gameObject().name();
    if (name == kIgnoredCanvas1 || name == kIgnoredCanvas2) continue;
    return name;
  }
  return std::string(AdModel::kNoEntrance);
}

void SDKGaming::OnDestroy() {
  // Only the current host clears the reference; destroying another one must not hide the live
  // host.
  if (instance.Get() == this) instance = nullptr;
}

void SDKGaming::Update() {
  // Ticked ahead of the early return below, so the timers run in frames without a native
  // advertisement too.
  TimerManager::Instance().DoUpdate();
  // The ray costs a frame only while some page holds a native advertisement.
  if (AdModel::CurrentNativeEntrances.empty()) return;
  AdModel::CheckNativeTop(TopEntrance());
}

std::string SDKGaming::bindCallBack(bridge::TextAction action) {
  return registry.Bind(std::move(action));
}

void SDKGaming::SDKCallBack(const std::string& message) {
  registry.Dispatch(message);
}

// Without a home item the bridge is given no home placement. The banner action is only handed over
// here; the bridge decides whether it runs.
void SDKGaming::OnOkSpinReady(const std::string& placementId) {
  const auto& home = ConfigManager::Instance().homeItem;
  bridge::OnOkSpinReady(placementId, home ? std::optional<std::string>(home->Placement) : std::nullopt,
                        [] { ports::ActivateBanner(); });
}

}  // namespace reward
