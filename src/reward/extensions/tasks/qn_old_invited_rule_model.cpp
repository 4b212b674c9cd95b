/*
 * Opens the rule page as soon as BeginShow agrees, with nothing to fetch first.
 */
#include "reward/extensions/tasks/qn_old_invited_rule_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

// Calls neither action, so no caller may wait for them.
void QnOldInvitedRuleModel::ReqStar(Action, Action) {}

void QnOldInvitedRuleModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::OldInvitedRule, std::move(newListener))) return;
  ShowView();
}

}  // namespace reward
