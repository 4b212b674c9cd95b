#pragma once
// The friend rebate's coin history model: the first page of coin changes, and further pages.
#include <cstdint>
#include <functional>
#include <memory>

#include "reward/core/extends_view_model.h"
#include "reward/extensions/tasks/friend_rebate_pages.h"

namespace reward {

class QnFriendRebateRecordModel : public extends::ViewModel<QnFriendRebateRecordModel> {
 public:
  QnFriendRebateRecordModel() { sceneType = ExtendsSceneType::FriendRebateRecord; }

  // Unread by the requests.
  bool isLoading = true;
  std::int32_t pageSize = 20;

  // Page 1 without the overlay; a failure hides it all the same, logs and runs `fail`.
  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void ShowWithLoading(std::shared_ptr<SDKViewLifeListener> listener);
  void ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> listener);
  // A further page under the overlay; a failure is only logged.
  void ReqPage(std::int32_t page, std::function<void(const FriendRebateRecords&)> success);

  FriendRebateRecords* Record();

 private:
  void Send(std::int32_t page, std::function<void(const FriendRebateRecords&)> success, Action fail);
};

}  // namespace reward
