#include "reward/extensions/tasks/daily_task_listener.h"

#include "reward/extensions/tasks/daily_task_model.h"
#include "reward/extensions/tasks/qn_daily_task_view.h"

namespace reward {

DailyTaskListener::DailyTaskListener(QnDailyTaskView* taskView) : _taskView(taskView) {}

void DailyTaskListener::OnShow() {
  if (QnDailyTaskView* view = _taskView.Get()) view->CloseView();
}

void DailyTaskListener::OnDestroy() {
  DailyTaskModel::Instance().Show(nullptr);
}

}  // namespace reward
