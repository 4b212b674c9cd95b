#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_rule_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnLuckyDrawPhoneRuleModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::LuckyDrawPhoneRule) ||
      ViewIsShow(ExtendsSceneType::LuckyDrawPhoneRule)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = std::move(newListener);
  sceneType = ExtendsSceneType::LuckyDrawPhoneRule;
  ShowView();
}

}  // namespace reward
