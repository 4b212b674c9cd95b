#pragma once
// The phone lottery's rule page model: nothing to fetch; the page reads the activity's stored
// dates and the prize names.
#include <memory>

#include "reward/core/extends_view_model.h"

namespace reward {

class QnLuckyDrawPhoneRuleModel : public extends::ViewModel<QnLuckyDrawPhoneRuleModel> {
 public:
  QnLuckyDrawPhoneRuleModel() { sceneType = ExtendsSceneType::LuckyDrawPhoneRule; }

  void ReqStar(Action, Action) override {}
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
};

}  // namespace reward
