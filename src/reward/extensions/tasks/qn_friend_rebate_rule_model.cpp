/*
 * Opens the rule page at once when BeginShow returns true; ReqStar does nothing and runs neither
 * of its callbacks.
 */
#include "reward/extensions/tasks/qn_friend_rebate_rule_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnFriendRebateRuleModel::ReqStar(Action, Action) {}

void QnFriendRebateRuleModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::FriendRebateRule, std::move(newListener))) return;
  ShowView();
}

}  // namespace reward
