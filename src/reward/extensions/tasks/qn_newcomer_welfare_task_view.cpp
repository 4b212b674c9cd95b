/*
 * Draws the newcomer task screen from its own copy of the plan that the task model holds. InitData
 * copies the plan and groups its tasks by day, InitItemBtns builds the day strip and selects a
 * day, and TaskBtnClick fills the rows for it. Day indexes start at 0 while the keys of taskList
 * start at 1, so lookups add 1. RefreshData either redraws the rows from the copy or fetches a new
 * plan, and Update steps the countdown between fetches.
 */
#include "reward/extensions/tasks/qn_newcomer_welfare_task_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "frame/locale/language_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/data/template.h"
#include "platform/text/date_format.h"
#include "platform/text/number_format.h"
#include "platform/text/string_format.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"
#include "reward/core/track_model.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/newcomer_welfare_reports.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_model.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_task_model.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnNewcomerWelfareTaskView: ";

// Instance is static and would otherwise carry a reference from before a process reset into the
// next run.
const bool kForgetsInstance = [] {
  platform::ProcessState::OnEveryReset(&QnNewcomerWelfareTaskView::Instance,
                                       [] { QnNewcomerWelfareTaskView::Instance = nullptr; });
  return true;
}();

std::string Symbol() {
  return FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
}

std::string Language(std::string_view key) {
  return frame::LanguageManager::Ins().GetTextByKey(key);
}

// A pooled object at a position: the one made before, or a new copy of the template.
platform::GameObject* Pooled(std::vector<platform::Ref<platform::GameObject>>& pool, std::size_t position,
                             const platform::Ref<platform::GameObject>& tmpl, platform::RectTransform* parent,
                             bool& made) {
  made = false;
  // A slot whose object has been destroyed falls through and gets a new copy in the same place.
  // Callers must ask for positions in rising order from 0, because a new position is appended at
  // the end of the pool.
  if (position < pool.size()) {
    if (platform::GameObject* go = pool[position].Get()) return go;
  }
  const platform::GameObject* original = tmpl.Get();
  if (!original || !parent) return nullptr;
  platform::GameObject* copy = platform::Instantiate(*original, parent);
  // Scale and rotation are set outright, so the copy does not depend on what the template or the
  // new parent gave it.
  copy->transform().SetLocalScale({1, 1, 1});
  copy->transform().SetLocalEulerAngles({0, 0, 0});
  if (position < pool.size()) {
    pool[position] = platform::Ref<platform::GameObject>(copy);
  } else {
    pool.emplace_back(copy);
  }
  // Tells the caller to create a controller for this object; a reused object still has the one
  // made with it.
  made = true;
  return copy;
}

}  // namespace

platform::Ref<QnNewcomerWelfareTaskView> QnNewcomerWelfareTaskView::Instance;

void QnNewcomerWelfareTaskView::Bind(platform::Binding<QnNewcomerWelfareTaskView>& b) {
  b.Field("bar", &QnNewcomerWelfareTaskView::bar)
      .Field("moneyTxt", &QnNewcomerWelfareTaskView::moneyTxt)
      .Field("TitileMoneyTxt", &QnNewcomerWelfareTaskView::TitileMoneyTxt)
      .Field("timeTxt", &QnNewcomerWelfareTaskView::timeTxt)
      .Field("tipsTxt", &QnNewcomerWelfareTaskView::tipsTxt)
      .Field("closeBtn", &QnNewcomerWelfareTaskView::closeBtn)
      .Field("withDrawBtn", &QnNewcomerWelfareTaskView::withDrawBtn)
      .Field("moneyStr", &QnNewcomerWelfareTaskView::moneyStr)
      .Field("itemBtn", &QnNewcomerWelfareTaskView::itemBtn)
      .Field("itemBtnsContent", &QnNewcomerWelfareTaskView::itemBtnsContent)
      .Field("item", &QnNewcomerWelfareTaskView::item)
      .Field("itemContent", &QnNewcomerWelfareTaskView::itemContent)
      .Field("toast", &QnNewcomerWelfareTaskView::toast)
      .Field("toastTxt", &QnNewcomerWelfareTaskView::toastTxt)
      .Field("itemBtnSR", &QnNewcomerWelfareTaskView::itemBtnSR)
      .Field("itemSR", &QnNewcomerWelfareTaskView::itemSR)
      .Field("tragetTime", &QnNewcomerWelfareTaskView::tragetTime)
      .Method("WithdrawClick", &QnNewcomerWelfareTaskView::WithdrawClick);
}
BG_REGISTER_COMPONENT(QnNewcomerWelfareTaskView);

float QnNewcomerWelfareTaskView::Fill(double amount, double withdrawAmount) {
  // Written as a negated comparison so that NaN is turned away along with 0 and negative amounts,
  // before the division.
  if (!(withdrawAmount > 0) || !std::isfinite(withdrawAmount)) return 0;
  const float fill = static_cast<float>(amount) / static_cast<float>(withdrawAmount);
  // A NaN amount passes the first check, and clamp would return it unchanged. Ordinary values go
  // on to the clamp: 30 of 50 gives 0.6, and 80 of 50 gives 1.
  if (std::isnan(fill)) return 0;
  return std::clamp(fill, 0.0F, 1.0F);
}

bool QnNewcomerWelfareTaskView::Withdrawable(const QnnewcomerTask& plan) {
  return plan.withdrawAmount > 0 && std::isfinite(plan.withdrawAmount) && plan.amount >= plan.withdrawAmount;
}

std::string QnNewcomerWelfareTaskView::TimeText(std::int64_t time, bool) {
  // A countdown that has run below 0 is shown as zero. For example, 3661 seconds reads 01:01:01;
  // that format leaves out whole days, so times from kDaySeconds up use the one with a day part.
  const platform::TimeSpan span =
      platform::TimeSpan::FromSeconds(static_cast<double>(std::max<std::int64_t>(time, 0)));
  return platform::text::FormatTimeSpan(span,
                                        time >= QnnewcomerTask::kDaySeconds ? kDaysFormat : kTimeFormat);
}

void QnNewcomerWelfareTaskView::Start() {
  Instance = platform::Ref<QnNewcomerWelfareTaskView>(this);
  platform::WireClick(closeBtn, *this, [](QnNewcomerWelfareTaskView& v) { v.CloseView(); });
  platform::WireClick(withDrawBtn, *this, &QnNewcomerWelfareTaskView::WithdrawClick);
  if (platform::GameObject* t = toast.Get()) t->SetActive(false);
  Init();
}

void QnNewcomerWelfareTaskView::OnDestroy() {
  // The reference is cleared only if it still names this screen, so destroying an old screen late
  // does not lose a newer one.
  if (Instance.Get() == this) Instance = nullptr;
}

// The order matters: the buttons need dayCount and taskList from InitData, and the red points are
// set on the buttons just built.
void QnNewcomerWelfareTaskView::Init() {
  InitData();
  InitItemBtns();
  CheckRedPoint();
}

void QnNewcomerWelfareTaskView::InitData() {
  // This is a copy, so changes made on the screen do not reach the model's plan. Without a held
  // plan the previous copy stays in use.
  if (const QnnewcomerTask* plan = QnNewcomerWelfareTaskModel::Instance().Record()) task = *plan;
  const std::int64_t left = task.LeftSeconds();
  // Kept as a double because Update takes off fractions of a second.
  updateTime = static_cast<double>(left);
  TimingEvent(left);
  // Cleared first, or a refresh would add the tasks a second time. Within a day the plan's order
  // is kept, and a row's position is its index in that list.
  taskList.clear();
  for (const QnNewcomerTaskItem& t : task.Tasks()) taskList[t.day].push_back(t);
  if (platform::Text* text = moneyTxt.Get())
    text->SetText(platform::text::StringFormat(moneyStr, Symbol(),
                                               DoubleExtensions::ToCurrencyString(task.amount, true)));
  if (platform::Text* text = TitileMoneyTxt.Get())
    text->SetText(Symbol() + platform::text::FormatNumber(task.withdrawAmount));
  if (platform::Image* fill = bar.Get()) fill->fillAmount = Fill(task.amount, task.withdrawAmount);
  // Today's number counts from 1, so a day index is open when it is below dayCount: at 3, indexes
  // 0 to 2 are open.
  dayCount = task.Today();
  if (platform::Button* b = withDrawBtn.Get()) b->SetInteractable(task.withdraw == 0);
}

void QnNewcomerWelfareTaskView::TimingEvent(std::int64_t time) {
  if (platform::Text* text = timeTxt.Get()) text->SetText(Language(kTimeKey) + TimeText(time, false));
}

void QnNewcomerWelfareTaskView::InitItemBtns() {
  // Old buttons are hidden, not destroyed, as the pool hands them out again below.
  for (auto& ref : _ItemBtns)
    if (platform::GameObject* go = ref.Get()) go->SetActive(false);
  _ItemBtns.clear();
  platform::Ref<QnNewcomerWelfareTaskView> self(this);
  for (std::int32_t i = 0; i < kDays; ++i) {
    bool made = false;
    platform::GameObject* go =
        Pooled(_ItemBtnPools, static_cast<std::size_t>(i), itemBtn, itemBtnsContent.Get(), made);
    // Without a template or a parent the loop stops instead of skipping, so _ItemBtns has no gaps
    // and a button's position stays equal to its day index.
    if (!go) break;
    if (made) NewcomerWelfareTaskItemBtns[go] = std::make_shared<NewcomerWelfareTaskItemBtn>();
    _ItemBtns.emplace_back(go);
    go->SetActive(true);
    // Moving each button to the end in turn leaves the siblings in day order, even when one was
    // copied later than the rest.
    go->transform().SetAsLastSibling();
    // The click callback holds a reference instead of this, so a click that arrives after the
    // screen is gone does nothing.
    NewcomerWelfareTaskItemBtns[go]->Init(i, *go, [self](std::int32_t index) {
      if (QnNewcomerWelfareTaskView* view = self.Get()) view->TaskBtnClick(index);
    });
  }
  // Selects today, or the last day once the plan is past it: dayCount 3 gives index 2 and 9 gives
  // 6. A dayCount of 0 gives -1, which equals the initial nowIndex, so no day is selected.
  TaskBtnClick(std::min(kDays, dayCount) - 1);
  if (platform::ScrollRect* strip = itemBtnSR.Get())
    strip->SetHorizontalNormalizedPosition(static_cast<float>(dayCount / kDays));
  CheckDay(dayCount);
}

void QnNewcomerWelfareTaskView::TaskBtnClick(std::int32_t index) {
  // Choosing the selected day again changes nothing, which is why fresh data for the same day is
  // drawn through ReinitRows.
  if (index == nowIndex) return;
  nowIndex = index;
  ClickOneItemBtn(index);
  for (auto& ref : _Items)
    if (platform::GameObject* go = ref.Get()) go->SetActive(false);
  _Items.clear();
  // Index 2 looks up day 3. A day without tasks shows an empty list, since the old rows are
  // already hidden.
  auto day = taskList.find(index + 1);
  if (day != taskList.end()) {
    for (std::size_t k = 0; k < day->second.size(); ++k) {
      bool made = false;
      platform::GameObject* go = Pooled(_ItemPools, k, item, itemContent.Get(), made);
      if (!go) break;
      if (made) NewcomerWelfareTaskItems[go] = std::make_shared<NewcomerWelfareTaskItem>();
      _Items.emplace_back(go);
      go->SetActive(true);
      go->transform().SetAsLastSibling();
      // The last argument tells the row whether its day has begun: with dayCount 3, index 2 passes
      // true and index 3 passes false.
      NewcomerWelfareTaskItems[go]->Init(index, static_cast<std::int32_t>(k), *go, day->second[k],
                                         index < dayCount);
    }
  }
  // Resets the scrolling, so that the position left by the previous day does not carry over.
  if (platform::ScrollRect* list = itemSR.Get()) list->SetVerticalNormalizedPosition(1);
}

void QnNewcomerWelfareTaskView::ClickOneItemBtn(std::int32_t index) {
  for (auto& ref : _ItemBtns) {
    if (platform::GameObject* go = ref.Get()) {
      auto found = NewcomerWelfareTaskItemBtns.find(go);
      // ShowClick is called on the other buttons too, with false, which takes the mark off the one
      // selected before.
      if (found != NewcomerWelfareTaskItemBtns.end()) found->second->ShowClick(found->second->index == index);
    }
  }
}

void QnNewcomerWelfareTaskView::CheckDay(std::int32_t days) {
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(_ItemBtns.size()); ++i) {
    // With days at 3, indexes 0 to 2 get state 0, index 3 gets state 1 and indexes 4 to 6 get
    // state 2.
    if (NewcomerWelfareTaskItemBtn* b = DayButton(i)) b->SetState(i > days ? 2 : (i == days ? 1 : 0));
  }
}

void QnNewcomerWelfareTaskView::CheckRedPoint() {
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(_ItemBtns.size()); ++i) {
    NewcomerWelfareTaskItemBtn* b = DayButton(i);
    if (!b) continue;
    bool on = false;
    if (i <= dayCount) {
      auto day = taskList.find(i + 1);
      if (day != taskList.end())
        on = std::any_of(day->second.begin(), day->second.end(), [](const QnNewcomerTaskItem& t) {
          // A task counts when its reward is untaken and the device's counter for its gameCode has
          // reached levels: a counter of 5 meets a level of 5, a counter of 4 does not. One such
          // task is enough for the day.
          return t.taked == 0 && UserScoreInfo::GetNewcomerWelfareData(t.gameCode) >= t.levels;
        });
    }
    b->SetRedPoint(on);
  }
}

// Returns null for an index outside the strip and for an object without a controller, so callers
// must test the result.
NewcomerWelfareTaskItemBtn* QnNewcomerWelfareTaskView::DayButton(std::int32_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= _ItemBtns.size()) return nullptr;
  auto found = NewcomerWelfareTaskItemBtns.find(_ItemBtns[static_cast<std::size_t>(i)].Get());
  return found == NewcomerWelfareTaskItemBtns.end() ? nullptr : found->second.get();
}

NewcomerWelfareTaskItem* QnNewcomerWelfareTaskView::Row(std::size_t k) {
  if (k >= _Items.size()) return nullptr;
  auto found = NewcomerWelfareTaskItems.find(_Items[k].Get());
  return found == NewcomerWelfareTaskItems.end() ? nullptr : found->second.get();
}

// Takes a day index from 0, not a day number. The pointer leads into taskList and is no longer
// valid once InitData has cleared the map.
QnNewcomerTaskItem* QnNewcomerWelfareTaskView::TaskAt(std::int32_t dayIndex, std::int32_t position) {
  auto day = taskList.find(dayIndex + 1);
  if (day == taskList.end() || position < 0 || static_cast<std::size_t>(position) >= day->second.size())
    return nullptr;
  return &day->second[static_cast<std::size_t>(position)];
}

// Redraws the rows in place, giving row k the task at position k of the selected day. It neither
// adds nor hides rows, and a position without a task is passed over.
void QnNewcomerWelfareTaskView::ReinitRows() {
  for (std::size_t k = 0; k < _Items.size(); ++k) {
    platform::GameObject* go = _Items[k].Get();
    NewcomerWelfareTaskItem* row = Row(k);
    const QnNewcomerTaskItem* t = TaskAt(nowIndex, static_cast<std::int32_t>(k));
    if (go && row && t) row->Init(nowIndex, static_cast<std::int32_t>(k), *go, *t, nowIndex < dayCount);
  }
}

void QnNewcomerWelfareTaskView::RefreshData(bool netRequest) {
  // A local refresh needs rows to redraw; when none are on show, the plan is fetched even though
  // netRequest is false.
  if (!netRequest && !_Items.empty()) {
    ReinitRows();
    return;
  }
  QnSDKExtends::ShowLoading();
  platform::Ref<QnNewcomerWelfareTaskView> self(this);
  QnNewcomerWelfareTaskModel::ReqConfig(
      [self](const QnnewcomerTask&) {
        // The overlay is taken down before the screen is looked up, so it also goes away when the
        // screen was closed during the request.
        QnSDKExtends::HideLoading();
        QnNewcomerWelfareTaskView* view = self.Get();
        if (!view) return;
        // InitData must come first, because the rows and red points read the taskList and dayCount
        // it rebuilds. It finds the new plan in the model, which stores it before calling back.
        view->InitData();
        view->ReinitRows();
        view->CheckRedPoint();
      },
      [](const std::string&) { QnSDKExtends::HideLoading(); });
}

void QnNewcomerWelfareTaskView::ShowToast(const std::string& str) {
  if (platform::GameObject* t = toast.Get()) t->SetActive(true);
  if (platform::Text* text = toastTxt.Get()) text->SetText(str);
  platform::StartTask(*this, HideToastLater(kToastSeconds));
}

platform::Task QnNewcomerWelfareTaskView::HideToastLater(float seconds) {
  co_await platform::WaitForSeconds(seconds);
  // The toast is looked up again after the wait, as it may have been destroyed in the meantime.
  if (platform::GameObject* t = toast.Get()) t->SetActive(false);
}

void QnNewcomerWelfareTaskView::WithdrawClick() {
  if (task.withdraw != 0) return;
  // Reported ahead of the amount checks, so clicks turned down for too little money are counted as
  // well. Clicks after a finished cash-out are not.
  TrackModel::ReportEvent(std::string(newcomer::kWithdrawClickEvent), {}, {}, {});
  // A plan amount that is NaN, infinite, 0 or negative is logged as an error, while the user sees
  // the same message as for too little money.
  if (!(task.withdrawAmount > 0) || !std::isfinite(task.withdrawAmount)) {
    platform::Log::Error(std::string(kLogPrefix) + "the plan has no usable cash-out amount");
    ShowToast(Language(kNotEnoughKey));
    return;
  }
  if (task.amount < task.withdrawAmount) {
    ShowToast(Language(kNotEnoughKey));
    return;
  }
  auto info = std::make_shared<cashout::QnWithdrawInfo>();
  // The request carries the plan's cash-out amount, not the money collected: with 53 collected
  // against 50, it asks for 50.
  info->amount = task.withdrawAmount;
  info->type = QnWithdrawType::newcomer_task;
  info->id = 1;
  info->withdrawType = std::string(LoginConfig::kCommonDefault);
  info->payIcon = std::string(LoginConfig::kCommonDefault);
  platform::Ref<QnNewcomerWelfareTaskView> self(this);
  cashout::QnWithdrawView::ShowView(info, [self] {
    QnNewcomerWelfareTaskView* view = self.Get();
    if (!view) return;
    // Both the flag and the button are set: the flag makes WithdrawClick return at once however it
    // is called, and the button shows that nothing is left to press.
    view->task.withdraw = 1;
    if (platform::Button* b = view->withDrawBtn.Get()) b->SetInteractable(false);
  });
}

void QnNewcomerWelfareTaskView::Update() {
  // While isStar is false the countdown stands still, and no frame time is gathered for a later
  // step.
  if (!QnNewcomerWelfareModel::Instance().isStar) return;
  if (_time < tragetTime) {
    _time += platform::Time::deltaTime();
    return;
  }
  _time = 0;
  // Takes off one step: with tragetTime at 0.5, a value of 100 becomes 99.5 and is shown as 99
  // seconds. updateTime may fall below 0, where TimeText keeps the text at zero.
  updateTime -= tragetTime;
  TimingEvent(static_cast<std::int64_t>(updateTime));
}

void QnNewcomerWelfareTaskView::CloseView() {
  // A locked screen ignores the close request, and no cancel is reported for it.
  if (isLockView) return;
  ReportEvent_buttomClickCancel();
  Destroy();
}

}  // namespace reward
