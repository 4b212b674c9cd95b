#pragma once
// One row of the daily tasks: the kind's icon, the title with the progress, the reward, and the
// button: go (sends the player to make progress), claim, or the claimed face.
#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/extensions/tasks/daily_task_records.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace reward {

class QnDailyTaskView;

class TaskItem : public platform::Component {
 public:
  static void Bind(platform::Binding<TaskItem>& b);

  static constexpr std::string_view kTitleKey = "daily_task_title";
  static constexpr std::string_view kGoKey = "daily_task_go";
  static constexpr std::string_view kClaimedToastKey = "daily_task_claimed";
  static constexpr float kToastSeconds = 2;

  platform::Ref<platform::Button> claimBtn;
  platform::Ref<platform::Image> claimBtnBg;
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> taskTitle;
  platform::Ref<platform::Text> taskProgress;
  platform::Ref<platform::Image> taskBtnText;
  platform::Ref<platform::Text> moneyText;
  // The button's faces: done, active, and the claimed and claim captions.
  std::shared_ptr<platform::Sprite> doneSprite;
  std::shared_ptr<platform::Sprite> activeSprite;
  std::shared_ptr<platform::Sprite> claimedSprite;
  std::shared_ptr<platform::Sprite> claimSprite;
  TaskInfo _info;
  platform::Ref<QnDailyTaskView> _taskView;
  // The task's place in the screen's plan.
  std::size_t _index = 0;

  void ShowContent(QnDailyTaskView* taskView, std::size_t index, const TaskInfo& info);
  void OnClaimClick();
  void OnGoClick();
};

}  // namespace reward
