/*
 * Opens the gift box with no request before it; when BeginShow refuses, the call ends and nothing
 * is shown.
 */
#include "reward/extensions/tasks/qn_christmas_box_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnChristmasBoxModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::ChristmasReward, std::move(newListener))) return;
  ShowView();
}

}  // namespace reward
