/*
 * Opens the pop-up for one offer. The two-argument Show keeps the offer and goes on only if it has
 * a home picture; BeginShow must then accept before ReqStar shows the view, with no request in
 * between.
 */
#include "reward/extensions/tasks/qn_integral_wall_home_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnIntegralWallHomeModel::Show(std::shared_ptr<const QnIntegralItem> offer,
                                   std::shared_ptr<SDKViewLifeListener> newListener) {
  // Stored before the check, so a refused offer also replaces the previous one.
  integralItem = std::move(offer);
  if (integralItem && !integralItem->homeImage.empty()) {
    Show(std::move(newListener));
    return;
  }
  if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
}

void QnIntegralWallHomeModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::IntegralWallHome, std::move(newListener))) return;
  ReqStar({}, ListenerFail());
}

void QnIntegralWallHomeModel::ReqStar(Action, Action) {
  ShowView();
}

}  // namespace reward
