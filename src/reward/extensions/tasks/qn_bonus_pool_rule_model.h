#pragma once
// The bonus pool's rule page model: no request; it opens the page with the minimum to quote.
#include <memory>

#include "reward/core/extends_view_model.h"

namespace reward {

class QnBonusPoolRuleModel : public extends::ViewModel<QnBonusPoolRuleModel> {
 public:
  QnBonusPoolRuleModel() { sceneType = ExtendsSceneType::BonusPoolRule; }

  // The minimum cash-out amount the rules quote.
  double minAmount = 0;

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void Show(double amount, std::shared_ptr<SDKViewLifeListener> listener);
};

}  // namespace reward
