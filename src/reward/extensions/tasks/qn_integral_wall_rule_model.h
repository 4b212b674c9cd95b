#pragma once
// The offer wall's rules page: two texts. Nothing to fetch.
#include <memory>

#include "reward/core/extends_view_model.h"

namespace reward {

class QnIntegralWallRuleModel : public extends::ViewModel<QnIntegralWallRuleModel> {
 public:
  QnIntegralWallRuleModel() { sceneType = ExtendsSceneType::IntegralWallRule; }

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
};

}  // namespace reward
