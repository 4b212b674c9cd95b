#pragma once
// The gift event's selection model: fetches the gift list once per process and opens the selection
// screen. It refuses while the event is gated off or the gift-task screen is open.
#include <functional>
#include <memory>
#include <string>

#include "reward/core/extends_view_model.h"
#include "reward/extensions/onlineshop/online_shop_records.h"

namespace reward {

class QnOnlineShopGiftSelectionModel : public extends::ViewModel<QnOnlineShopGiftSelectionModel> {
 public:
  // Does nothing: the list comes through ReqConfig.
  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;

  // The gift list; a code-0 reply is kept in commonData first.
  void ReqConfig(std::function<void(const OnlineShopItem&)> success,
                 std::function<void(const std::string&)> fail);
  // The kept list; none before the first fetch.
  const OnlineShopItem* List() const;
};

}  // namespace reward
