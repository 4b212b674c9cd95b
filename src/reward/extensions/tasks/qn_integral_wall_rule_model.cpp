#include "reward/extensions/tasks/qn_integral_wall_rule_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnIntegralWallRuleModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::IntegralWallRule) ||
      ViewIsShow(ExtendsSceneType::IntegralWallRule)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = std::move(newListener);
  sceneType = ExtendsSceneType::IntegralWallRule;
  ReqStar({}, [this] {
    if (listener) listener->OnFail(std::string(LoginConfig::kCommonDefault));
  });
}

void QnIntegralWallRuleModel::ReqStar(Action, Action) {
  ShowView();
}

}  // namespace reward
