#pragma once
// The seasonal gift box's model: no request of its own; it opens the box while the tree's switch
// is on and the box is not already shown.
#include <memory>

#include "reward/core/extends_view_model.h"

namespace reward {

class QnChristmasBoxModel : public extends::ViewModel<QnChristmasBoxModel> {
 public:
  QnChristmasBoxModel() { sceneType = ExtendsSceneType::ChristmasReward; }

  void ReqStar(Action, Action) override {}
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
};

}  // namespace reward
