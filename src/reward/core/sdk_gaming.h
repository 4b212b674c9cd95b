#pragma once
// The reward layer's persistent host object: every request task runs on it. One per process,
// kept across scene changes; `instance` is set when it is created, and it points the frame's
// network functions and the bridge at the reward layer then, before it starts the advertising
// side. The device side's answers arrive as the messages SDKCallBack and OnOkSpinReady addressed
// to this object.
//
// At creation it also stores the start time, starts the one-second loop (online time, the online
// minute report and, at a server day change, fresh advertisement limits) and takes the screen
// centre; every frame it ticks the reward timers and keeps the native advertisement visible only
// while the page that registered it last is on top; on focus loss it stores the leave time.
#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/callback_registry.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "platform/render/camera.h"

namespace reward {

class SDKGaming : public platform::Component {
 public:
  // Reads as absent once the object is gone, the engine's teardown included.
  static platform::Ref<SDKGaming> instance;
  // The name the device side addresses messages to.
  static constexpr std::string_view kObjectName = "SDKGaming";
  // Stored settings: times as local date and time in the invariant format, counts as integers.
  static constexpr std::string_view kOnlineSecondsKey = "reward.onlineSeconds";
  static constexpr std::string_view kLastReportedMinuteKey = "reward.lastReportedMinute";
  // The stored log-panel switch: 1 opens the log panel when the host starts.
  static constexpr std::string_view kLogSwitchKey = "reward.logSwitch";
  // Canvases the native check looks through: overlays that never own a page.
  static constexpr std::string_view kIgnoredCanvas1 = "QnToastCanvas";
  static constexpr std::string_view kIgnoredCanvas2 = "QnMaskCanvas";

  // Makes the host object (kept across scenes) unless one exists.
  static SDKGaming& Create();

  // Opens the log panel (scene view Log) without a listener unless it is shown.
  static void ShowLogView();

  void Awake() override;
  // Hands the reward views' camera to the view manager and opens the log panel when switched on;
  // the host is made before the scene that holds the camera loads.
  void Start() override;
  void OnDestroy() override;
  // Ticks the reward timers on game time, then the native advertisement check.
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

  // One pass of the one-second loop (the loop waits a second before each).
  void OnlineSecond();
  // The page on top at the screen centre: the object name of the first hit's canvas, or the
  // no-entrance text.
  std::string TopEntrance() const;

  // Files the action and returns the id that travels with the device call.
  std::string bindCallBack(bridge::TextAction action);
  void SDKCallBack(const std::string& message);
  void OnOkSpinReady(const std::string& placementId);

  // The callback registry (`callBackDic`, `callBackIndex`): kept for the life of the process.
  bridge::CallbackRegistry registry;
  // The reward views' camera; empty lets the view manager find its own.
  platform::Ref<platform::Camera> uiCamera;
  // Half the screen, taken at creation.
  platform::Vector2 screenCenter{0, 0};
  // Day of year of the synchronised clock seen by the loop; 0 until the first pass.
  std::int32_t dayMarker = 0;

 private:
  platform::Task OnlineLoop();
};

}  // namespace reward
