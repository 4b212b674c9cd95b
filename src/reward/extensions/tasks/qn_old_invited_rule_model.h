#pragma once
// The rule page's model: no request; it opens the page while `old_invited` is on.
#include <memory>

#include "reward/core/extends_view_model.h"

namespace reward {

class QnOldInvitedRuleModel : public extends::ViewModel<QnOldInvitedRuleModel> {
 public:
  QnOldInvitedRuleModel() { sceneType = ExtendsSceneType::OldInvitedRule; }

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
};

}  // namespace reward
