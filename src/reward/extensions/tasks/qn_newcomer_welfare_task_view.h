#pragma once
// The newcomer task screen: money collected against the cash-out amount, the plan's countdown, a
// strip of seven day buttons and the selected day's task rows (both pooled by position), its own
// toast, and the plan's cash-out.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "reward/core/qn_extends_view.h"
#include "reward/extensions/tasks/newcomer_welfare_task_item.h"
#include "reward/extensions/tasks/newcomer_welfare_task_item_btn.h"
#include "reward/extensions/tasks/qn_newcomer_task.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform

namespace reward {

class QnNewcomerWelfareTaskView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnNewcomerWelfareTaskView>& b);

  static constexpr std::int32_t kDays = 7;
  static constexpr float kToastSeconds = 2;
  static constexpr std::string_view kTimeKey = "newcomer_time_left";
  static constexpr std::string_view kNotEnoughKey = "newcomer_not_enough";
  static constexpr std::string_view kLockedDayKey = "newcomer_day_locked";
  // Time spans with and without whole days.
  static constexpr std::string_view kDaysFormat = "d\\d\\ hh\\:mm\\:ss";
  static constexpr std::string_view kTimeFormat = "hh\\:mm\\:ss";

  // The open screen; absent once it is destroyed.
  static platform::Ref<QnNewcomerWelfareTaskView> Instance;

  platform::Ref<platform::Image> bar;
  platform::Ref<platform::Text> moneyTxt;
  platform::Ref<platform::Text> TitileMoneyTxt;
  platform::Ref<platform::Text> timeTxt;
  platform::Ref<platform::Text> tipsTxt;
  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::Button> withDrawBtn;
  std::string moneyStr = "{0}{1}";
  platform::Ref<platform::GameObject> itemBtn;
  platform::Ref<platform::RectTransform> itemBtnsContent;
  platform::Ref<platform::GameObject> item;
  platform::Ref<platform::RectTransform> itemContent;
  platform::Ref<platform::GameObject> toast;
  platform::Ref<platform::Text> toastTxt;
  platform::Ref<platform::ScrollRect> itemBtnSR;
  platform::Ref<platform::ScrollRect> itemSR;

  std::map<const platform::GameObject*, std::shared_ptr<NewcomerWelfareTaskItemBtn>>
      NewcomerWelfareTaskItemBtns;
  std::vector<platform::Ref<platform::GameObject>> _ItemBtnPools;
  std::vector<platform::Ref<platform::GameObject>> _ItemBtns;
  std::vector<platform::Ref<platform::GameObject>> _ItemPools;
  std::vector<platform::Ref<platform::GameObject>> _Items;
  std::map<const platform::GameObject*, std::shared_ptr<NewcomerWelfareTaskItem>> NewcomerWelfareTaskItems;

  QnnewcomerTask task;
  std::map<std::int32_t, std::vector<QnNewcomerTaskItem>> taskList;
  std::int32_t nowIndex = -1;
  std::int32_t dayCount = 0;
  float _time = 0;
  float tragetTime = 0.5F;
  double updateTime = 0;

  // The bar's fill: collected over the cash-out amount within [0, 1]; 0 for an amount of 0 or
  // less, or not finite.
  static float Fill(double amount, double withdrawAmount);
  // Whether the plan can be cashed out: a usable cash-out amount that the collected money reaches.
  static bool Withdrawable(const QnnewcomerTask& plan);
  static std::string TimeText(std::int64_t time, bool flag);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Init();
  void InitData();
  void InitItemBtns();
  void TaskBtnClick(std::int32_t index);
  void ClickOneItemBtn(std::int32_t index);
  void CheckDay(std::int32_t dayCount);
  void CheckRedPoint();
  void RefreshData(bool netRequest);
  void ShowToast(const std::string& str);
  void WithdrawClick();
  void TimingEvent(std::int64_t _time);
  void CloseView() override;

  // The day button or row controllers on show, in position order.
  NewcomerWelfareTaskItemBtn* DayButton(std::int32_t i);
  NewcomerWelfareTaskItem* Row(std::size_t k);
  // The task at a position of a day index, when there is one.
  QnNewcomerTaskItem* TaskAt(std::int32_t dayIndex, std::int32_t position);

 private:
  void ReinitRows();
  platform::Task HideToastLater(float seconds);
};

}  // namespace reward
