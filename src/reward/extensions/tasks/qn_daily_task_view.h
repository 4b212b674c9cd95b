#pragma once
// The daily-task screen: the days left, a bar of one equal segment per cash-out step with a marker
// per step, and one row per task (go, claim or claimed). A reached step's marker starts its
// cash-out; after a withdrawn step a card-currency account also gets the credit-card button.
//
// The screen works on its own copy of the model's plan and writes each change back to the model,
// so a claim or a cash-out shows at once without a request.
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"
#include "reward/extensions/tasks/daily_task_records.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace reward {

class QnDailyTaskView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnDailyTaskView>& b);

  // The markers' row is this wide; the last marker stands at its end.
  static constexpr float kMarkerSpan = 550;
  static constexpr float kRefreshDelay = 0.15f;

  // The bar's fill for a score over the steps, in [0, 1]: each step is one equal segment from the
  // previous step's amount.
  static float Fill(double totalScore, const std::vector<cashout::WithdrawAmount>& steps);
  // The marker of step k (0-based) of n.
  static float MarkerX(int k, int n) {
    return kMarkerSpan / static_cast<float>(n) * static_cast<float>(k + 1);
  }
  // Every step the score covers turns withdrawable unless it is withdrawn.
  static void MarkReached(OvData_DailyTask& plan);

  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::Button> btn_credit;
  platform::Ref<platform::Text> remainDaysText;
  platform::Ref<platform::Image> progress;
  platform::Ref<platform::Transform> lineItemContent;
  platform::Ref<platform::GameObject> lineItem;
  platform::Ref<platform::Transform> taskItemContent;
  platform::Ref<platform::GameObject> taskItem;
  OvData_DailyTask _taskInfo;

  const OvData_DailyTask& taskInfo() const { return _taskInfo; }

  void Start() override;
  void CloseView() override;

  void UpdateView();
  void UpdateProgress();
  void UpdateTasks();
  void RefreshTaskItemContent();
  void OnWithdrawClick(const cashout::WithdrawAmount& step);
  void OnCreditClick();
  // A row's claim was taken: the task is marked and its amount counts at once.
  void OnTaskClaimed(std::size_t index);

 private:
  void SyncModel();
};

}  // namespace reward
