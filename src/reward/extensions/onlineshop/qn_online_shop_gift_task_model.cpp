/*
 * Fetches the player's event state and picks the screen to open from it. Show checks the gate and
 * hands over to ReqConfig, whose reply is stored in commonData before the callback runs, so the
 * gift-task screen can read it through Shop when it starts. A state without a gift sends the
 * player to the selection model instead.
 */
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_model.h"

#include <any>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/onlineshop/online_shop_requests.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_selection_model.h"

namespace reward {

void QnOnlineShopGiftTaskModel::ReqStar(Action, Action) {}

void QnOnlineShopGiftTaskModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::OnlineShopGiftTaskView) ||
      ViewIsShow(ExtendsSceneType::OnlineShopGiftTaskView)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = newListener;
  sceneType = ExtendsSceneType::OnlineShopGiftTaskView;
  ReqConfig(
      [newListener](const QnOnlineShop& shop) {
        HideLoading();
        // The gift-task screen needs the chosen gift; without one the player chooses first.
        if (!shop.goods) {
          // The same listener is passed on, so a refusal or failed fetch there still reaches the
          // caller.
          QnOnlineShopGiftSelectionModel::Instance().Show(newListener);
          return;
        }
        Instance().ShowView();
      },
      [newListener](const std::string&) {
        HideLoading();
        if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
      });
}

void QnOnlineShopGiftTaskModel::ReqConfig(std::function<void(const QnOnlineShop&)> success,
                                          std::function<void(const std::string&)> fail) {
  OnlineShopRequests::ReqShopInfo(
      UserScoreInfo::GameLevel(),
      [success = std::move(success)](const QnOnlineShop& shop) {
        // This replaces the earlier state, so a pointer taken from Shop before the reply must not
        // be used after it.
        Instance().commonData = shop;
        if (success) success(shop);
      },
      std::move(fail));
}

const QnOnlineShop* QnOnlineShopGiftTaskModel::Shop() const {
  return std::any_cast<QnOnlineShop>(&commonData);
}

}  // namespace reward
