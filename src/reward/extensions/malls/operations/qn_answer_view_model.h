#pragma once
// The answer screen's model: nothing to fetch; the screen takes its question from the caller.
#include <memory>

#include "reward/core/extends_view_model.h"

namespace reward {

class QnAnswerViewModel : public extends::ViewModel<QnAnswerViewModel> {
 public:
  QnAnswerViewModel() { sceneType = ExtendsSceneType::Answer; }

  void ReqStar(Action, Action) override {}
  // Opens while the points mall's gate is on and the screen is not shown.
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
};

}  // namespace reward
