/*
 * Opens the rule page as soon as BeginShow agrees, with no request in between and so no callback
 * to wait for.
 */
#include "reward/extensions/malls/qn_points_mall_rule_view_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnPointsMallRuleViewModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::PointsMallRule, std::move(newListener))) return;
  ShowView();
}

}  // namespace reward
