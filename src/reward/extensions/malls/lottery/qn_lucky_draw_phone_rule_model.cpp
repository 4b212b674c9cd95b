#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_rule_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnLuckyDrawPhoneRuleModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::LuckyDrawPhoneRule, std::move(newListener))) return;
  ShowView();
}

}  // namespace reward
