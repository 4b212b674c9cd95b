#pragma once
// The friend rebate's rank page model: the first page of ranked users; the page opens on it.
#include <cstdint>
#include <memory>
#include <vector>

#include "reward/core/extends_view_model.h"
#include "reward/extensions/tasks/friend_rebate_pages.h"

namespace reward {

class QnFriendRebateRankModel : public extends::ViewModel<QnFriendRebateRankModel> {
 public:
  using Page = std::vector<InvitedTotalAds>;

  QnFriendRebateRankModel() { sceneType = ExtendsSceneType::FriendRebateRank; }

  std::int32_t pageSize = 20;
  // The overlay shows only while this is true.
  bool isLoading = true;

  // Page 1; on success the page opens, then `success` runs. A reply whose data is no list fails.
  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void ShowWithLoading(std::shared_ptr<SDKViewLifeListener> listener);
  void ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> listener);

  // One page without the overlay; `fail` when given.
  static void ReqPage(std::int32_t page, std::int32_t size, std::function<void(const Page&)> success,
                      Action fail);

  Page* Record();
};

}  // namespace reward
