#pragma once
// The bubble box: rises over the board at a given place and waits to be tapped.
#include <memory>

#include "platform/core/math.h"
#include "reward/cashout/box_model.h"

namespace reward::cashout {

class BubbleModel : public BoxModel<BubbleModel> {
 public:
  static constexpr SceneType kScene = SceneType::BubbleBox;

  BubbleModel() { sceneType = kScene; }

  // Local position of the box under the view root; kept for later shows without one.
  platform::Vector3 showPos{0, 0, 0};

  void Show(platform::Vector3 localPosition, std::shared_ptr<SDKViewLifeListener> listener);
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // Destroys the box's view when it is open.
  void Remove();

  static void Install();
};

}  // namespace reward::cashout
