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
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::BonusPoolRule) ||
      ViewIsShow(ExtendsSceneType::BonusPoolRule)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = std::move(newListener);
  sceneType = ExtendsSceneType::BonusPoolRule;
  ReqStar({}, {});
}

void QnBonusPoolRuleModel::Show(double amount, std::shared_ptr<SDKViewLifeListener> newListener) {
  minAmount = amount;
  Show(std::move(newListener));
}

}  // namespace reward
