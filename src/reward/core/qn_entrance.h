#pragma once
// A button that opens one of the core mini-games (slot machine, wheel, scratch card). It shows only
// while the scene is switched on for the player, decided when it starts and at each FlushUI.
#include "platform/core/scene.h"
#include "reward/core/scene_type.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class QnEntrance : public platform::Component {
 public:
  static void Bind(platform::Binding<QnEntrance>& b);

  SceneType sceneType = SceneType::None;

  void Start() override;
  void FlushUI();
  // Slot, Turntable and ScratchCard open their model without a listener; other types nothing.
  void OpenView();
};

}  // namespace reward
