#pragma once
// The game scene's start-up component: sets the frame rate, starts the frame services and drives
// the panel manager and the countdowns every frame.
#include "platform/core/scene.h"

namespace game {

class GameDefine : public platform::Component {
 public:
  void Awake() override;
  void Update() override;
};

}  // namespace game
