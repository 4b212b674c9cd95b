#pragma once
// The friend rebate's model: fetches the two pots and one page of invited friends, pages through
// the friends and claims a pot by its coin type. Only ReqStar keeps its reply as commonData.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "reward/core/extends_view_model.h"
#include "reward/extensions/tasks/friend_rebate.h"

namespace reward {

class QnFriendRebateModel : public extends::ViewModel<QnFriendRebateModel> {
 public:
  QnFriendRebateModel() { sceneType = ExtendsSceneType::FriendRebate; }

  // Unread by the requests.
  bool isLoading = true;
  // The page that ReqStar asks for; Show starts it at 1, every ReqPage moves it.
  std::int32_t pageNum = 0;
  std::int32_t pageSize = 1;

  // Each request hides the overlay on its answer; a refused or failed one logs and runs `fail`.
  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void ReqPage(std::int32_t page, std::function<void(const FriendRebate&)> success, Action fail);
  void ReqClaim(std::string_view coinType, std::function<void(const FriendClaim&)> success, Action fail);

  void ShowWithLoading(std::shared_ptr<SDKViewLifeListener> listener);
  void ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> listener);

  // The record ReqStar fetched last, when one is held.
  const FriendRebate* Record() const;

 private:
  void ReqState(std::int32_t page, std::function<void(const FriendRebate&)> success, Action fail);
};

}  // namespace reward
