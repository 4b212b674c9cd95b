/*
 * Opens the rules page at once: ReqStar ignores both actions and calls ShowView directly, so the
 * empty success action passed by Show is never needed.
 */
#include "reward/extensions/tasks/qn_integral_wall_rule_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnIntegralWallRuleModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::IntegralWallRule, std::move(newListener))) return;
  ReqStar({}, ListenerFail());
}

void QnIntegralWallRuleModel::ReqStar(Action, Action) {
  ShowView();
}

}  // namespace reward
