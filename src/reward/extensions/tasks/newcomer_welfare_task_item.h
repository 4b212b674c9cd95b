#pragma once
// One task row of the newcomer task screen: title, progress from the device's counter of the
// task's kind, reward, and one face of go, claim or received. Go sends the player where progress is
// made; claim takes the reward through the task model.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/extensions/tasks/qn_newcomer_task.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace reward {

class NewcomerWelfareTaskItem : public std::enable_shared_from_this<NewcomerWelfareTaskItem> {
 public:
  // Child names of the row template.
  static constexpr std::string_view kTitleName = "Title";
  static constexpr std::string_view kCountName = "Count";
  static constexpr std::string_view kRewardName = "Reward";
  static constexpr std::string_view kGoName = "GoBtn";
  static constexpr std::string_view kGetName = "GetBtn";
  static constexpr std::string_view kReceivedName = "Received";
  static constexpr std::string_view kBarName = "Bar/Fill";

  std::int32_t index = 0;
  std::int32_t _index = 0;
  platform::Ref<platform::GameObject> go;
  platform::Ref<platform::Text> desTxt;
  platform::Ref<platform::Text> countTxt;
  platform::Ref<platform::Text> rewardTxt;
  platform::Ref<platform::Image> bar;
  platform::Ref<platform::Button> goBtn;
  platform::Ref<platform::Button> getBtn;
  platform::Ref<platform::GameObject> received;
  bool unlock = false;
  std::string countStr = "{0}/{1}";
  QnNewcomerTaskItem data;

  // The device's progress of a task: its kind's counter, 0 for any other kind.
  static std::int32_t Progress(const QnNewcomerTaskItem& task);
  // The bar's fill: progress over target within [0, 1]; a target of 0 or less is met.
  static float Fill(std::int32_t progress, std::int32_t levels);

  void Init(std::int32_t index, std::int32_t _index, platform::GameObject& go, const QnNewcomerTaskItem& data,
            bool unlock);
  void InitTask();
  void GoBtnClick();
  void ClaimClick();
  void GetBtnClick();
  void SetState(std::int32_t) {}
};

}  // namespace reward
