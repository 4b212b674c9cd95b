/*
 * Drives the button that leads to the newcomer plan, deciding when it shows and what its tips say.
 * FlushUI hides it, checks the stored guide value and the scene switch, then takes the recorded
 * plan or requests one and passes it to CheckEntrance. RefreshData keeps its own copy of the plan,
 * reconciles it with the device's counters and redraws the tips; the two listeners keep that copy
 * current while the component is enabled. Update counts the remaining time down and retires the
 * entrance at zero.
 */
#include "reward/extensions/tasks/qn_newcomer_welfare_entrance.h"

#include <string>

#include "frame/locale/language_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/text/string_format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/track_model.h"
#include "reward/extensions/tasks/newcomer_welfare_reports.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_model.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_task_model.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnNewcomerWelfareEntrance: ";

// FlushUI lets the entrance through only at 1, so the default 0 keeps it hidden. Update stores -1
// once the plan has run out.
platform::Stored<std::int32_t>& Guide() {
  static platform::Stored<std::int32_t> guide{std::string(tasks::kNewcomerWelfareGuideKey), 0};
  return guide;
}

// Registers during static initialization so that each process-state reset clears `instance`, which
// would otherwise still refer to an entrance from before the reset. Only the address of `instance`
// is taken here, so it doesn't matter that it is defined further down.
const bool kForgetsInstance = [] {
  platform::ProcessState::OnEveryReset(&QnNewcomerWelfareEntrance::instance,
                                       [] { QnNewcomerWelfareEntrance::instance = nullptr; });
  return true;
}();

std::string Symbol() {
  return FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
}

std::string Amount(double amount) {
  return DoubleExtensions::ToCurrencyString(amount, true);
}

void SetShown(const platform::Ref<platform::Transform>& ref, bool shown) {
  if (platform::Transform* t = ref.Get()) t->gameObject().SetActive(shown);
}

void SetShown(const platform::Ref<platform::Text>& ref, bool shown) {
  if (platform::Text* t = ref.Get()) t->gameObject().SetActive(shown);
}

void SetText(const platform::Ref<platform::Text>& ref, const std::string& text) {
  if (platform::Text* t = ref.Get()) t->SetText(text);
}

}  // namespace

platform::Ref<QnNewcomerWelfareEntrance> QnNewcomerWelfareEntrance::instance;

std::int32_t QnNewcomerWelfareEntrance::NewcomerWelfareGuide() {
  return Guide().Get();
}

void QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(std::int32_t value) {
  Guide().Set(value);
}

void QnNewcomerWelfareEntrance::Bind(platform::Binding<QnNewcomerWelfareEntrance>& b) {
  b.Field("day", &QnNewcomerWelfareEntrance::day)
      .Field("des", &QnNewcomerWelfareEntrance::des)
      .Field("dayTxt", &QnNewcomerWelfareEntrance::dayTxt)
      .Field("moneyTxt", &QnNewcomerWelfareEntrance::moneyTxt)
      .Field("desTxt", &QnNewcomerWelfareEntrance::desTxt)
      .Field("tipsDay", &QnNewcomerWelfareEntrance::tipsDay)
      .Field("tragetTime", &QnNewcomerWelfareEntrance::tragetTime)
      .Method("OpenBonusPool", &QnNewcomerWelfareEntrance::OpenBonusPool)
      .Method("FlushUI", &QnNewcomerWelfareEntrance::FlushUI);
}
BG_REGISTER_COMPONENT(QnNewcomerWelfareEntrance);

// Reuses an entrance already on the button, so repeated calls don't stack components that would
// each handle the click.
QnNewcomerWelfareEntrance& QnNewcomerWelfareEntrance::Of(platform::GameObject& button) {
  if (auto* entrance = button.GetComponent<QnNewcomerWelfareEntrance>()) return *entrance;
  return *button.AddComponent<QnNewcomerWelfareEntrance>();
}

void QnNewcomerWelfareEntrance::Awake() {
  instance = platform::Ref<QnNewcomerWelfareEntrance>(this);
}

// The click handler is attached once, in code. On an object without a button the component still
// works, but nothing reacts to a click, hence the warning.
void QnNewcomerWelfareEntrance::Start() {
  if (auto* button = GetComponent<platform::Button>()) {
    platform::Ref<QnNewcomerWelfareEntrance> self(this);
    button->onClick.AddListener([self] {
      if (QnNewcomerWelfareEntrance* entrance = self.Get()) entrance->OpenBonusPool();
    });
  } else {
    platform::Log::Warning(std::string(kLogPrefix) + gameObject().name() + " has no button");
  }
}

// Dropping old registrations first keeps a repeated call from adding second listeners and losing
// the tokens needed to remove the first ones.
void QnNewcomerWelfareEntrance::OnEnable() {
  OnDisable();
  platform::Ref<QnNewcomerWelfareEntrance> self(this);
  infoToken_ = QnNewcomerWelfareTaskModel::infoSyncListener.Add([self](const QnnewcomerTask& plan) {
    if (QnNewcomerWelfareEntrance* entrance = self.Get()) entrance->RefreshData(plan);
  });
  dataToken_ = QnNewcomerWelfareTaskModel::NewcomerWelfareDataListener.Add(
      [self](UserScoreInfo::NewcomerWelfareTaskType type, std::int32_t count) {
        if (QnNewcomerWelfareEntrance* entrance = self.Get()) entrance->AddData(type, count);
      });
}

// Token 0 means not registered. Resetting both makes this harmless to call again, as OnDestroy and
// OnEnable do.
void QnNewcomerWelfareEntrance::OnDisable() {
  if (infoToken_ != 0) QnNewcomerWelfareTaskModel::infoSyncListener.Remove(infoToken_);
  if (dataToken_ != 0) QnNewcomerWelfareTaskModel::NewcomerWelfareDataListener.Remove(dataToken_);
  infoToken_ = 0;
  dataToken_ = 0;
}

void QnNewcomerWelfareEntrance::OnDestroy() {
  OnDisable();
}

void QnNewcomerWelfareEntrance::SetButtonShown(bool shown) {
  gameObject().SetActive(shown);
}

// The button is hidden first, so each early return leaves it hidden. The request has no failure
// callback, so a failed one also ends with the button hidden.
void QnNewcomerWelfareEntrance::FlushUI() {
  // Covers a call that arrives before Awake has set the instance, or after a reset has cleared it.
  if (!instance) instance = platform::Ref<QnNewcomerWelfareEntrance>(this);
  SetButtonShown(false);
  if (NewcomerWelfareGuide() != 1) return;
  // Stops the countdown in Update until CheckEntrance has accepted a plan with time left.
  QnNewcomerWelfareModel::Instance().isStar = false;
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::NewcomerWelfareTask)) return;
  if (const QnnewcomerTask* plan = QnNewcomerWelfareTaskModel::Instance().Record()) {
    CheckEntrance(*plan);
    return;
  }
  platform::Ref<QnNewcomerWelfareEntrance> self(this);
  QnNewcomerWelfareTaskModel::ReqConfig(
      [self](const QnnewcomerTask& plan) {
        if (QnNewcomerWelfareEntrance* entrance = self.Get()) entrance->CheckEntrance(plan);
      },
      nullptr);
}

// RefreshData has to run first because it sets updateTime. A plan with no time left, or with a
// time text that does not parse, leaves the button hidden and the countdown off.
void QnNewcomerWelfareEntrance::CheckEntrance(const QnnewcomerTask& newcomerTask) {
  RefreshData(newcomerTask);
  if (updateTime > 0) {
    SetButtonShown(true);
    QnNewcomerWelfareModel::Instance().isStar = true;
  }
}

// Works on its own copy, so the caller's plan keeps the server's progress values. For ad_num,
// game_level and install the device's counter replaces that progress.
void QnNewcomerWelfareEntrance::RefreshData(const QnnewcomerTask& items) {
  using Type = UserScoreInfo::NewcomerWelfareTaskType;
  task = items;
  if (task->taskList) {
    for (QnNewcomerTaskItem& item : *task->taskList) {
      if (item.gameCode == "ad_num") {
        item.currentLevel = UserScoreInfo::GetNewcomerWelfareData(Type::ad_num);
      } else if (item.gameCode == "invite") {
        // Invitations go the other way: the server's count is written to the device. TakeableSum
        // reads the device's counters for every kind, so without this step finished invitation
        // tasks would be missed.
        UserScoreInfo::SetNewcomerWelfareData(Type::invite, item.currentLevel);
      } else if (item.gameCode == "game_level") {
        item.currentLevel = UserScoreInfo::GetNewcomerWelfareData(Type::game_level);
      } else if (item.gameCode == "install") {
        item.currentLevel = UserScoreInfo::GetNewcomerWelfareData(Type::install);
      }
    }
  }
  const std::int64_t left = task->LeftSeconds();
  updateTime = static_cast<double>(left);
  // Whole days, rounded down: 200000 seconds left gives 2.
  dayCount = left / QnnewcomerTask::kDaySeconds;
  SetText(moneyTxt, platform::text::StringFormat(moneyStr, Symbol(), Amount(task->withdrawAmount)));
  CheckDayTips();
  // Must follow the loop above, since the sum depends on the invitation count stored there.
  CheckTaskTips(*task);
}

// The day tip appears only near the end of the plan. With tipsDay 3 it is hidden at 4 whole days
// left and shown from 3 down.
void QnNewcomerWelfareEntrance::CheckDayTips() {
  const bool shown = tipsDay >= dayCount;
  SetShown(day, shown);
  SetShown(dayTxt, shown);
  SetText(dayTxt,
          platform::text::StringFormat(frame::LanguageManager::Ins().GetTextByKey(kDayTipKey), dayCount));
}

// Adds up the tasks that are not yet taken, whose day has come and whose counter has reached the
// target. On day 2, finished tasks worth 1, 2 and 5 for days 1, 2 and 3 give 3, as the last is
// still ahead. Progress comes from UserScoreInfo, not from the item's currentLevel.
double QnNewcomerWelfareEntrance::TakeableSum(const QnnewcomerTask& plan) {
  const std::int32_t today = plan.Today();
  double sum = 0;
  for (const QnNewcomerTaskItem& item : plan.Tasks()) {
    if (item.taked == 0 && item.day <= today &&
        UserScoreInfo::GetNewcomerWelfareData(item.gameCode) >= item.levels)
      sum += item.amount;
  }
  return sum;
}

void QnNewcomerWelfareEntrance::CheckTaskTips(const QnnewcomerTask& items) {
  const double sum = TakeableSum(items);
  SetShown(des, sum > 0);
  SetShown(desTxt, sum > 0);
  SetText(desTxt, platform::text::StringFormat(
                      frame::LanguageManager::Ins().GetTextByKey(kTaskTipKey) + std::string(kTaskTipSuffix),
                      Symbol(), Amount(sum)));
}

// A change that arrives before any plan is dropped here; RefreshData reads the stored counters
// when a plan comes. The tip's sum also uses those counters, so the stored value must already be
// raised when this runs for the tip to include the change.
void QnNewcomerWelfareEntrance::AddData(UserScoreInfo::NewcomerWelfareTaskType taskType,
                                        std::int32_t addCount) {
  if (!task) return;
  const std::optional<std::string_view> name = UserScoreInfo::TaskTypeText(taskType);
  if (!name) return;
  if (task->taskList) {
    for (QnNewcomerTaskItem& item : *task->taskList)
      if (item.gameCode == *name) item.currentLevel += addCount;
  }
  CheckTaskTips(*task);
}

// Counts in steps of tragetTime seconds rather than per frame. With a step of 1 and 3 seconds
// left, the third step reaches 0, hides the button and stores -1, which makes FlushUI stop at its
// guide check from then on.
void QnNewcomerWelfareEntrance::Update() {
  if (!QnNewcomerWelfareModel::Instance().isStar) return;
  if (_time < tragetTime) {
    _time += platform::Time::deltaTime();
    return;
  }
  _time = 0;
  updateTime -= tragetTime;
  if (updateTime <= 0) {
    SetButtonShown(false);
    SetNewcomerWelfareGuide(-1);
  }
}

void QnNewcomerWelfareEntrance::OpenBonusPool() {
  TrackModel::ReportEvent(std::string(newcomer::kEntranceClickEvent), {},
                          [] { platform::Log::Info(std::string(kLogPrefix) + "entrance click reported"); },
                          {});
  QnNewcomerWelfareTaskModel::Instance().Show(nullptr);
}

}  // namespace reward
