#include "reward/extensions/malls/qn_points_mall_rule_view_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnPointsMallRuleViewModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::PointsMallRule) ||
      ViewIsShow(ExtendsSceneType::PointsMallRule)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = std::move(newListener);
  sceneType = ExtendsSceneType::PointsMallRule;
  ShowView();
}

}  // namespace reward
