/*
 * Connects the online shop to the core: it runs the component registrars, then sets the Show hooks
 * of the gift selection and gift task scenes. A scene opened through its hook reaches the matching
 * model, which takes over the life listener.
 */
#include "reward/extensions/onlineshop/install.h"

#include <memory>
#include <utility>

#include "platform/data/template.h"
#include "reward/core/ports.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_selection_model.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_model.h"

// The online shop's components register themselves in their own sources; this runs them all.
BG_REGISTRARS(reward_extensions_onlineshop);

namespace reward::onlineshop {

void Install() {
  bg_registrars_reward_extensions_onlineshop();
  ports::ExtendsModelShow(ExtendsSceneType::OnlineShopGiftSelection)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        // The model is looked up when the hook runs, not while installing.
        QnOnlineShopGiftSelectionModel::Instance().Show(std::move(listener));
      });
  ports::ExtendsModelShow(ExtendsSceneType::OnlineShopGiftTaskView)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnOnlineShopGiftTaskModel::Instance().Show(std::move(listener));
      });
}

}  // namespace reward::onlineshop
