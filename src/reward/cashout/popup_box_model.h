#pragma once
// The pop-up box that the game opens between shots: one box that bounces when tapped and hands over
// to the reward path.
#include <memory>

#include "reward/cashout/box_model.h"
#include "reward/cashout/ov_data_box.h"

namespace reward::cashout {

class PopupBoxModel : public BoxModel<PopupBoxModel> {
 public:
  static constexpr SceneType kScene = SceneType::PopupBox;

  PopupBoxModel() { sceneType = kScene; }

  // The scene whose value name is the reward's advertisement placement.
  SceneType source = SceneType::PopupBox;

  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // Without the daily-limit toast for a capped box (the game's own openings).
  void ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> listener);
  void ShowWithLoading(std::shared_ptr<SDKViewLifeListener> listener);

  // When true, a capped box shows the daily-limit toast instead of opening.
  bool isLoading() const override { return isLoading_; }

  static void Install();

 private:
  bool isLoading_ = true;
};

}  // namespace reward::cashout
