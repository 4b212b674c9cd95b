#pragma once
// The friend rebate's coin history: one row per coin change with its time, amount and kind, and
// further pages when the list is dragged to its end. The rows' container keeps its first child
// (the template row).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"
#include "reward/extensions/tasks/friend_rebate_pages.h"

namespace platform {
template <class T>
class Binding;
class Button;
}  // namespace platform

namespace reward {

class QnScrollRectControl;

class QnFriendRebateRecordView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnFriendRebateRecordView>& b);

  // The row template's children.
  static constexpr std::string_view kTimeChild = "time";
  static constexpr std::string_view kAmountChild = "amount";
  static constexpr std::string_view kKindChild = "kind";
  static constexpr std::string_view kAmountPrefix = "+";
  // The kind of an advertisement rebate, and of every other change.
  static constexpr std::string_view kAdKindText = "Ad rebate";
  static constexpr std::string_view kOtherKindText = "Invite bonus";
  // A page with more entries than this is followed by another.
  static constexpr std::size_t kFullPageAbove = 9;

  FriendRebateRecords _FriendRebateRecord;
  platform::Ref<platform::Button> close;
  platform::Ref<platform::GameObject> RecordItem;
  platform::Ref<platform::Transform> RecordItemContent;
  platform::Ref<QnScrollRectControl> ScrollRectControl;
  // The next page to ask for.
  std::int32_t _friendsPage = 2;
  bool _hasNextPage = true;

  static std::string_view KindText(const FriendRebateRecord& info);

  void Start() override;
  void RefreshView();
  // Appends one row.
  void AddFriendItem(const FriendRebateRecord& info);
  // The list was dragged to its end.
  void SetNextPage();
};

}  // namespace reward
