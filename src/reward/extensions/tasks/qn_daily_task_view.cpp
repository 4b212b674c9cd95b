/*
 * Draws a plan of cash-out steps and tasks and keeps its changes in step with the model. Start
 * copies the model's plan into _taskInfo, and UpdateView then builds the markers and the task rows
 * from that copy. A claimed task or a finished cash-out edits _taskInfo and runs UpdateProgress
 * again, which rebuilds the markers and writes the whole copy back through SyncModel. Edits to
 * _taskInfo therefore need an UpdateProgress after them to reach both the markers and the model.
 */
#include "reward/extensions/tasks/qn_daily_task_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/text/ascii.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_credit_card_view.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_guide_view_button_click.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/daily_task_model.h"
#include "reward/extensions/tasks/line_item.h"
#include "reward/extensions/tasks/task_constants.h"
#include "reward/extensions/tasks/task_item.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnDailyTaskView: ";

// A stored flag, 0 until the credit-card guide has been shown and 1 from then on. The
// function-local static is built on first use.
platform::Stored<std::int32_t>& CreditGuide() {
  static platform::Stored<std::int32_t> value{std::string(tasks::kDailyTaskCreditGuideKey), 0};
  return value;
}

// The account's currency is upper-cased before the comparison, so its letter case does not matter.
// Without login info the answer is false.
bool IsCardCurrency() {
  return FrameConst::loginInfo &&
         platform::text::ToUpperAscii(FrameConst::loginInfo->accountDto.currency) == QnSDK::kCardCurrencyCode;
}

// Every child but the first, the template.
void ClearBelowTemplate(platform::Transform& content) {
  // Walks from the last child down, because an immediate destroy shortens the list and would shift
  // the children still to be visited in a forward walk.
  for (int i = content.childCount() - 1; i >= 1; --i)
    platform::DestroyImmediate(&content.GetChild(i)->gameObject());
}

}  // namespace

void QnDailyTaskView::Bind(platform::Binding<QnDailyTaskView>& b) {
  b.Field("closeBtn", &QnDailyTaskView::closeBtn)
      .Field("btn_credit", &QnDailyTaskView::btn_credit)
      .Field("remainDaysText", &QnDailyTaskView::remainDaysText)
      .Field("progress", &QnDailyTaskView::progress)
      .Field("lineItemContent", &QnDailyTaskView::lineItemContent)
      .Field("lineItem", &QnDailyTaskView::lineItem)
      .Field("taskItemContent", &QnDailyTaskView::taskItemContent)
      .Field("taskItem", &QnDailyTaskView::taskItem)
      .Method("RefreshTaskItemContent", &QnDailyTaskView::RefreshTaskItemContent);
}
BG_REGISTER_COMPONENT(QnDailyTaskView);

// Full segments are summed up to the first step not reached, which adds its partial share and ends
// the walk. With steps 10, 30 and 100 and a score of 20, the first step gives 1/3, the second
// gives (20 - 10) / 20 = 0.5 of a segment, and the fill is 0.5. No steps or a non-finite score
// give 0, which also avoids the division by zero.
float QnDailyTaskView::Fill(double totalScore, const std::vector<cashout::WithdrawAmount>& steps) {
  if (steps.empty() || !std::isfinite(totalScore)) return 0;
  const double segment = 1.0 / static_cast<double>(steps.size());
  double fill = 0;
  double prev = 0;
  for (const cashout::WithdrawAmount& step : steps) {
    if (totalScore >= step.amount) {
      fill += segment;
      prev = step.amount;
      continue;
    }
    // A step below the previous one (out of order) adds nothing rather than a negative part.
    const double width = step.amount - prev;
    if (width > 0) fill += std::clamp((totalScore - prev) / width, 0.0, 1.0) * segment;
    break;
  }
  // Summing rounded segments may end slightly off 1, so the sum is clamped once more.
  return static_cast<float>(std::clamp(fill, 0.0, 1.0));
}

// Status 2 is left alone, so a withdrawn step cannot become withdrawable again when the score is
// checked on a later redraw.
void QnDailyTaskView::MarkReached(OvData_DailyTask& plan) {
  for (cashout::WithdrawAmount& step : plan.withdrawAmounts)
    if (plan.totalScore >= step.amount && step.status != 2) step.status = 1;
}

void QnDailyTaskView::Start() {
  // Without a model record _taskInfo keeps its default value, and the screen is drawn from that.
  if (const OvData_DailyTask* plan = DailyTaskModel::Instance().Record()) _taskInfo = *plan;
  platform::WireClick(closeBtn, *this, &QnDailyTaskView::CloseView);
  platform::WireClick(btn_credit, *this, &QnDailyTaskView::OnCreditClick);
  UpdateView();
  SDKExtendsReport::Report(SDKExtendsReportEvent::daily_task_page_show);
}

void QnDailyTaskView::CloseView() {
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

void QnDailyTaskView::UpdateView() {
  if (platform::Text* text = remainDaysText.Get()) text->SetText(std::to_string(_taskInfo.remainDays));
  UpdateProgress();
  UpdateTasks();
}

// Safe to run repeatedly, as old markers are cleared before new ones are made. MarkReached has to
// come before the marker loop, because each marker is given its step's status through ShowContent;
// `steps` refers into _taskInfo and so sees the new statuses.
void QnDailyTaskView::UpdateProgress() {
  platform::Transform* content = lineItemContent.Get();
  if (content) ClearBelowTemplate(*content);
  const std::vector<cashout::WithdrawAmount>& steps = _taskInfo.withdrawAmounts;
  if (platform::Image* bar = progress.Get()) bar->fillAmount = Fill(_taskInfo.totalScore, steps);
  MarkReached(_taskInfo);
  const int n = static_cast<int>(steps.size());
  // The marker callbacks hold this Ref instead of a raw pointer and look the view up at click
  // time.
  platform::Ref<QnDailyTaskView> self(this);
  platform::GameObject* tmpl = lineItem.Get();
  for (int k = 0; k < n && content && tmpl; ++k) {
    platform::GameObject* marker = platform::Instantiate(*tmpl, content);
    marker->SetActive(true);
    // Markers stand at the ends of their segments: with n = 5 the spacing is 550 / 5 = 110, so
    // they stand at 110, 220 and so on up to 550.
    if (platform::RectTransform* rt = marker->rectTransform()) rt->anchoredPosition = {MarkerX(k, n), 0};
    if (auto* item = marker->GetComponent<LineItem>()) {
      // The flag is false for the last marker alone, the one with no marker after it.
      item->ShowContent(steps[static_cast<std::size_t>(k)], k != n - 1,
                        [self](const cashout::WithdrawAmount& step) {
                          if (QnDailyTaskView* view = self.Get()) view->OnWithdrawClick(step);
                        });
      // The connector reaches the next marker.
      if (platform::Image* line = item->Line.Get())
        if (platform::RectTransform* rt = line->gameObject().rectTransform())
          rt->sizeDelta = {kMarkerSpan / static_cast<float>(n), rt->sizeDelta.y};
    }
  }
  // Runs after MarkReached so that the model receives the new statuses too, and before the early
  // returns below so that it is not skipped.
  SyncModel();
  const bool withdrawn = std::any_of(steps.begin(), steps.end(),
                                     [](const cashout::WithdrawAmount& step) { return step.status == 2; });
  if (!withdrawn || !IsCardCurrency()) return;
  platform::Button* credit = btn_credit.Get();
  if (!credit) return;
  credit->gameObject().SetActive(true);
  // The guide is shown once: the stored flag is set before the guide opens, so later redraws stop
  // here while the button itself stays active.
  if (CreditGuide().Get() != 0) return;
  CreditGuide().Set(1);
  QnGuideView_ButtonClick::ShowView(credit, true);
}

void QnDailyTaskView::UpdateTasks() {
  platform::Transform* content = taskItemContent.Get();
  platform::GameObject* tmpl = taskItem.Get();
  if (!content || !tmpl) return;
  ClearBelowTemplate(*content);
  for (std::size_t i = 0; i < _taskInfo.tasks.size(); ++i) {
    platform::GameObject* row = platform::Instantiate(*tmpl, content);
    row->SetActive(true);
    if (auto* item = row->GetComponent<TaskItem>()) item->ShowContent(this, i, _taskInfo.tasks[i]);
  }
  // Drops a refresh still pending from an earlier call, so that the delay counts from the newest
  // rows. The name is the one given to Method in Bind.
  CancelInvoke("RefreshTaskItemContent");
  Invoke("RefreshTaskItemContent", kRefreshDelay);
}

void QnDailyTaskView::RefreshTaskItemContent() {
  if (platform::Transform* content = taskItemContent.Get())
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(content->gameObject().rectTransform());
}

void QnDailyTaskView::OnWithdrawClick(const cashout::WithdrawAmount& step) {
  // Only status 1 goes on to the cash-out; steps not yet reached and withdrawn ones are just
  // logged.
  if (step.status != 1) {
    platform::Log::Info(std::string(kLogPrefix) + "step " + std::to_string(step.id) + " is not withdrawable");
    return;
  }
  auto info = std::make_shared<cashout::QnWithdrawInfo>();
  info->amount = step.amount;
  info->type = QnWithdrawType::daily_task;
  info->id = step.id;
  info->withdrawType = _taskInfo.withdrawType;
  info->payIcon = _taskInfo.withdrawTypeIcon;
  platform::Ref<QnDailyTaskView> self(this);
  // The callback gets its own copy of the id, since `step` is a reference that need not outlive
  // this call.
  const std::int32_t id = step.id;
  cashout::QnWithdrawView::ShowView(info, [self, id] {
    QnDailyTaskView* view = self.Get();
    if (!view) return;
    // The step is looked up by id in the view's current plan. UpdateProgress then redraws the
    // markers, syncs the model and can reveal the credit-card button.
    for (cashout::WithdrawAmount& s : view->_taskInfo.withdrawAmounts)
      if (s.id == id) s.status = 2;
    view->UpdateProgress();
  });
  SDKExtendsReport::Report(
      SDKExtendsReportEvent::daily_task_withdraw_click,
      bridge::TextMap{{std::string(tasks::kAmountKey), DoubleExtensions::ToCurrencyString(step.amount, true)},
                      {std::string(tasks::kIdKey), std::to_string(step.id)}});
}

void QnDailyTaskView::OnCreditClick() {
  cashout::QnCreditCardView::ShowView();
}

// `index` is the position UpdateTasks handed to the row, and one outside the list is ignored. The
// larger score may reach further steps, so the bar and markers are redrawn; the task rows are not
// rebuilt here.
void QnDailyTaskView::OnTaskClaimed(std::size_t index) {
  if (index >= _taskInfo.tasks.size()) return;
  TaskInfo& task = _taskInfo.tasks[index];
  task.taked = 1;
  _taskInfo.totalScore += task.amount;
  UpdateProgress();
}

void QnDailyTaskView::SyncModel() {
  if (OvData_DailyTask* plan = DailyTaskModel::Instance().Record()) *plan = _taskInfo;
}

}  // namespace reward
