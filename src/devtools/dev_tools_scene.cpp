/*
 * Flips the panel object's own active flag on the key press, and the panel's enable and disable
 * steps do the rest. Each button hands its model a newly made listener carrying a view name, which
 * is how the log tells the views apart.
 */
#include "devtools/dev_tools_scene.h"

#include <memory>

#include "devtools/devtools_names.h"
#include "devtools/named_view_listener.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "reward/extensions/tasks/daily_task_model.h"
#include "reward/extensions/tasks/invite_task_model.h"

namespace devtools {

void DevToolsScene::Bind(platform::Binding<DevToolsScene>& b) {
  b.Field("judgePanel", &DevToolsScene::judgePanel)
      .Method("OpenDailyTask", &DevToolsScene::OpenDailyTask)
      .Method("OpenInviteTask", &DevToolsScene::OpenInviteTask);
}
BG_REGISTER_COMPONENT(DevToolsScene);

void DevToolsScene::Update() {
  if (!platform::Input::GetKeyDown(kPanelKey)) return;
  // A panel reference that yields null makes the key press do nothing.
  if (platform::GameObject* panel = judgePanel.Get()) panel->SetActive(!panel->activeSelf());
}

void DevToolsScene::OpenDailyTask() {
  reward::DailyTaskModel::Instance().Show(
      std::make_shared<NamedViewListener>(std::string(kDailyTaskViewName)));
}

void DevToolsScene::OpenInviteTask() {
  reward::InviteTaskModel::Instance().Show(
      std::make_shared<NamedViewListener>(std::string(kInviteTaskViewName)));
}

}  // namespace devtools
