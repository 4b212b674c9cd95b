/*
 * Opens the rule page without a request, as ReqStar goes straight to ShowView.
 */
#include "reward/extensions/tasks/qn_bonus_pool_rule_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnBonusPoolRuleModel::ReqStar(Action, Action) {
  ShowView();
}

void QnBonusPoolRuleModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::BonusPoolRule, std::move(newListener))) return;
  ReqStar({}, {});
}

void QnBonusPoolRuleModel::Show(double amount, std::shared_ptr<SDKViewLifeListener> newListener) {
  // Set before Show, because the page reads it once, in its Start.
  minAmount = amount;
  Show(std::move(newListener));
}

}  // namespace reward
