#pragma once
// The reward layer's persistent host object: every request task runs on it. One per process,
// kept across scene changes; `instance` is set when it is created, and it points the frame's
// network functions and the bridge at the reward layer then, before it starts the advertising
// side. The device side's answers arrive as the messages SDKCallBack and OnOkSpinReady addressed
// to this object.
#include <string>

#include "bridge/callback_registry.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace reward {

class SDKGaming : public platform::Component {
 public:
  // Reads as absent once the object is gone, the engine's teardown included.
  static platform::Ref<SDKGaming> instance;
  // The name the device side addresses messages to.
  static constexpr std::string_view kObjectName = "SDKGaming";

  // Makes the host object (kept across scenes) unless one exists.
  static SDKGaming& Create();

  void Awake() override;
  void OnDestroy() override;
  // Ticks the reward timers on game time.
  void Update() override;

  // Files the action and returns the id that travels with the device call.
  std::string bindCallBack(bridge::TextAction action);
  void SDKCallBack(const std::string& message);
  void OnOkSpinReady(const std::string& placementId);

  // The callback registry (`callBackDic`, `callBackIndex`): kept for the life of the process.
  bridge::CallbackRegistry registry;
};

}  // namespace reward
