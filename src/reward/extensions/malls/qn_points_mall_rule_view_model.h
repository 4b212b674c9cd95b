#pragma once
// The points mall's rule page model: nothing to fetch; the rules are the page's layout.
#include <memory>

#include "reward/core/extends_view_model.h"

namespace reward {

class QnPointsMallRuleViewModel : public extends::ViewModel<QnPointsMallRuleViewModel> {
 public:
  QnPointsMallRuleViewModel() { sceneType = ExtendsSceneType::PointsMallRule; }

  void ReqStar(Action, Action) override {}
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
};

}  // namespace reward
