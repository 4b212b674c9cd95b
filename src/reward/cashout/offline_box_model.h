#pragma once
// The offline box: three gifts for a player who comes back after at least the scene's lock
// interval away. It can open only before the first focus loss of a launch: after one, the stored
// leave time lies after this launch's start.
#include <memory>

#include "reward/cashout/box_model.h"

namespace reward::cashout {

class OfflineBoxModel : public BoxModel<OfflineBoxModel> {
 public:
  static constexpr SceneType kScene = SceneType::OfflineBox;

  OfflineBoxModel() { sceneType = kScene; }

  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // What the login and the game's start-up call; the same as Show.
  void AutoShow(std::shared_ptr<SDKViewLifeListener> listener);

  // Seconds from the stored leave time to this launch's start. Without a readable leave or start
  // time the leave time is stored as now and the answer is 0.
  static double GetOfflineTime();

  // Registers the box and puts it behind the login's and the game's hooks.
  static void Install();

 protected:
  bool MayOpen() override;
};

}  // namespace reward::cashout
