#pragma once
// One invited friend on the invite screen: the avatar (tap: the friend's user id) and one line per
// game goal with its progress.
#include <string_view>

#include "platform/core/scene.h"
#include "reward/extensions/tasks/daily_task_records.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Transform;
}  // namespace platform

namespace reward {

class QnInviteTaskView;

class InviteItem : public platform::Component {
 public:
  static void Bind(platform::Binding<InviteItem>& b);

  static constexpr std::string_view kTitleName = "Title";
  static constexpr std::string_view kProgressName = "Progress";
  static constexpr std::string_view kProgressFormat = "{0}/{1}";

  platform::Ref<platform::Button> avatar_btn;
  platform::Ref<platform::Transform> task_content;
  platform::Ref<platform::GameObject> taskItem;
  platform::Ref<QnInviteTaskView> _taskView;
  InviteFriendInfo _info;

  void Start() override;
  void ShowContent(QnInviteTaskView* taskView, const InviteFriendInfo& info);
};

}  // namespace reward
