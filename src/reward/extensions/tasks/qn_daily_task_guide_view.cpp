/*
 * Wires one button whose click destroys the overlay and reports the quit, unless isLockView holds
 * it in place, and then in either case asks the daily-task model to show its screen.
 */
#include "reward/extensions/tasks/qn_daily_task_guide_view.h"

#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/selectable.h"
#include "reward/extensions/tasks/daily_task_model.h"

namespace reward {

void QnDailyTaskGuideView::Bind(platform::Binding<QnDailyTaskGuideView>& b) {
  b.Field("btn", &QnDailyTaskGuideView::btn);
}
BG_REGISTER_COMPONENT(QnDailyTaskGuideView);

void QnDailyTaskGuideView::Awake() {
  platform::WireClick(btn, *this, &QnDailyTaskGuideView::OnGuideClick);
}

void QnDailyTaskGuideView::OnGuideClick() {
  if (!isLockView) {
    Destroy();
    ReportEvent_pageQuitClick();
  }
  DailyTaskModel::Instance().Show(nullptr);
}

}  // namespace reward
