#pragma once
// The reward layer's persistent host object: every request task runs on it. One per process,
// kept across scene changes; `instance` is set when it is created, and it points the frame's
// network functions at the reward layer then.
#include "platform/core/scene.h"

namespace reward {

class SDKGaming : public platform::Component {
 public:
  static SDKGaming* instance;

  // Makes the host object (kept across scenes) unless one exists.
  static SDKGaming& Create();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace reward
