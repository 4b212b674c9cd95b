#pragma once
// The floating box: flies along a path across the screen and is gone when the path ends.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "reward/cashout/box_model.h"

namespace reward::cashout {

class FloatModel : public BoxModel<FloatModel> {
 public:
  static constexpr SceneType kScene = SceneType::FloatBox;

  FloatModel() { sceneType = kScene; }

  // The flight path; absent, the view flies its template's own.
  std::optional<std::vector<platform::Vector3>> paths;

  void Show(std::vector<platform::Vector3> path, std::shared_ptr<SDKViewLifeListener> listener);
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // Destroys the box's view when it is open.
  void Remove();

  static void Install();
};

}  // namespace reward::cashout
