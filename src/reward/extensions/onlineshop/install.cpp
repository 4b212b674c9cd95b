#include "reward/extensions/onlineshop/install.h"

#include <memory>
#include <utility>

#include "reward/core/ports.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_selection_model.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_model.h"

namespace reward::onlineshop {

void Install() {
  ports::ExtendsModelShow(ExtendsSceneType::OnlineShopGiftSelection)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnOnlineShopGiftSelectionModel::Instance().Show(std::move(listener));
      });
  ports::ExtendsModelShow(ExtendsSceneType::OnlineShopGiftTaskView)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnOnlineShopGiftTaskModel::Instance().Show(std::move(listener));
      });
}

}  // namespace reward::onlineshop
