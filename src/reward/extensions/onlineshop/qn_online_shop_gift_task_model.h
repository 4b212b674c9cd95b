#pragma once
// The gift event's task model: fetches the player's event state and opens the gift-task screen, or
// the selection screen while the state names no gift. The entrance uses the same fetch.
#include <functional>
#include <memory>
#include <string>

#include "reward/core/extends_view_model.h"
#include "reward/extensions/onlineshop/online_shop_records.h"

namespace reward {

class QnOnlineShopGiftTaskModel : public extends::ViewModel<QnOnlineShopGiftTaskModel> {
 public:
  // Does nothing: the state comes through ReqConfig.
  void ReqStar(Action success, Action fail) override;
  // Fetches every time, with no overlay before the fetch.
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;

  // The event state at the player's level; a code-0 reply is kept in commonData first.
  void ReqConfig(std::function<void(const QnOnlineShop&)> success,
                 std::function<void(const std::string&)> fail);
  // The kept state; none before a fetch and after the gift-task screen closes.
  const QnOnlineShop* Shop() const;

  // True while the entrance shows after a successful check; the event's countdowns run only then.
  bool isStar = false;
};

}  // namespace reward
