#include "reward/extensions/tasks/daily_task_install.h"

#include <memory>
#include <utility>

#include "reward/core/ports.h"
#include "reward/extensions/tasks/daily_task_model.h"
#include "reward/extensions/tasks/invite_task_model.h"

namespace reward::tasks {

void InstallDailyTasks() {
  using Listener = std::shared_ptr<SDKViewLifeListener>;
  ports::ExtendsModelShow(ExtendsSceneType::DailyTask).Set([](Listener listener) {
    DailyTaskModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::DailyTaskGuide).Set([](Listener listener) {
    DailyTaskModel::Instance().ShowGuideView(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::InviteTask).Set([](Listener listener) {
    InviteTaskModel::Instance().Show(std::move(listener));
  });
  ports::DailyTaskShowGuideView.Set([] { DailyTaskModel::Instance().ShowGuideView(nullptr); });
}

}  // namespace reward::tasks
