#pragma once
// The friend rebate's rank page: ranked users with their advertisement counts, badges for the
// first three places, and further pages of the model's size while the list is held at its end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"
#include "reward/extensions/tasks/qn_friend_rebate_rank_model.h"

namespace platform {
template <class T>
class Binding;
class Button;
class ScrollRect;
}  // namespace platform

namespace reward {

class QnFriendRebateRankView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnFriendRebateRankView>& b);

  // The page's three texts (paths from its root) and their language keys.
  static constexpr std::string_view kTitleChild = "Panel/Header/Text";
  static constexpr std::string_view kUserHeadChild = "Panel/Head/User";
  static constexpr std::string_view kNumHeadChild = "Panel/Head/Num";
  static constexpr std::string_view kTitleKey = "friend_rebate_rank_title";
  static constexpr std::string_view kUserHeadKey = "friend_rebate_rank_user";
  static constexpr std::string_view kNumHeadKey = "friend_rebate_rank_num";
  // A row is named this followed by its place.
  static constexpr std::string_view kRowPrefix = "Rank";
  // The row template's children: the badges of places 1 to 3, the place number, name and count.
  static constexpr std::string_view kBadgeChildren[3] = {"Badge1", "Badge2", "Badge3"};
  static constexpr std::string_view kPlaceChild = "Place";
  static constexpr std::string_view kNameChild = "Name";
  static constexpr std::string_view kCountChild = "Count";
  // No further page once the list is longer than this.
  static constexpr std::size_t kMaxEntries = 49;
  // Seconds between two further-page requests.
  static constexpr float kPageInterval = 1.0f;

  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::GameObject> item;
  platform::Ref<platform::Transform> itemParent;
  platform::Ref<platform::ScrollRect> scroll;
  // Engine time of the last page request.
  float lastTimer = 0;
  // The last page asked for.
  std::int32_t pageIndex = 1;
  std::int32_t pageSize = 20;
  // Entries of the last page.
  std::int32_t count = 0;

  // The list on show: the model's own, so appended pages reach the model too. Null without one.
  static QnFriendRebateRankModel::Page* inviteInfo();

  void Start() override;
  void Update() override;
  void CloseView() override;

 private:
  void ReqNextPage();
  // Draws the entries from position `first` on, each by its place in the list.
  void DrawFrom(std::size_t first);
  void FillRow(platform::Transform& row, std::size_t place, const InvitedTotalAds& entry);
};

}  // namespace reward
