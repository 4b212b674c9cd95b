/*
 * Keeps the fetched gift list in commonData and opens the selection screen from it. Show opens at
 * once when a list is kept; otherwise it raises the loading overlay and fetches through ReqConfig.
 * ReqConfig stores the reply before it calls back, so List is already filled when the opened
 * screen reads it.
 */
#include "reward/extensions/onlineshop/qn_online_shop_gift_selection_model.h"

#include <any>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/onlineshop/online_shop_requests.h"

namespace reward {

void QnOnlineShopGiftSelectionModel::ReqStar(Action, Action) {}

void QnOnlineShopGiftSelectionModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  // Both screens live under the gift-task screen's gate.
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::OnlineShopGiftTaskView) ||
      ViewIsShow(ExtendsSceneType::OnlineShopGiftTaskView)) {
    if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  listener = newListener;
  sceneType = ExtendsSceneType::OnlineShopGiftSelection;
  if (List()) {
    ShowView();
    return;
  }
  ShowLoading();
  ReqConfig(
      [](const OnlineShopItem&) {
        HideLoading();
        Instance().ShowView();
      },
      [newListener](const std::string&) {
        HideLoading();
        if (newListener) newListener->OnFail(std::string(LoginConfig::kCommonDefault));
      });
}

void QnOnlineShopGiftSelectionModel::ReqConfig(std::function<void(const OnlineShopItem&)> success,
                                               std::function<void(const std::string&)> fail) {
  OnlineShopRequests::ReqGoodsList(
      [success = std::move(success)](const OnlineShopItem& list) {
        Instance().commonData = list;
        if (success) success(list);
      },
      std::move(fail));
}

const OnlineShopItem* QnOnlineShopGiftSelectionModel::List() const {
  // The pointer form of any_cast gives null instead of throwing while commonData is empty. The
  // result points into commonData, so the next stored reply invalidates it.
  return std::any_cast<OnlineShopItem>(&commonData);
}

}  // namespace reward
