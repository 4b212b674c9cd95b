#pragma once
// The rule page's model: no request; it opens the page while `invitation_ad_rebate` is on.
#include <memory>

#include "reward/core/extends_view_model.h"

namespace reward {

class QnFriendRebateRuleModel : public extends::ViewModel<QnFriendRebateRuleModel> {
 public:
  QnFriendRebateRuleModel() { sceneType = ExtendsSceneType::FriendRebateRule; }

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
};

}  // namespace reward
