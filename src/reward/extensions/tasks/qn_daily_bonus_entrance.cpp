/*
 * Ties a scene button to the day's bonus record, which reaches it by two routes: its own request
 * in FlushUI and the infoSyncListener broadcast it holds while enabled. The request's success
 * handler runs first and syncs the clock; the broadcast that follows sets the marker or starts the
 * countdown. Claims made on the screen come back over the same broadcast. AutoShow can be reached
 * from the first answer and from the end of the countdown, and a stored day keeps the two from
 * opening the screen twice in one day.
 */
#include "reward/extensions/tasks/qn_daily_bonus_entrance.h"

#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/text/date_format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"
#include "reward/core/time_mgr.h"
#include "reward/extensions/tasks/midnight_countdown.h"
#include "reward/extensions/tasks/qn_daily_bonus_model.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnDailyBonusEntrance: ";

// Being a function-local static, the stored day is built on first use, not during program load.
platform::Stored<int>& AutoShowDay() {
  static platform::Stored<int> day{std::string(tasks::kDailyBonusAutoShowDayKey), 0};
  return day;
}

}  // namespace

void QnDailyBonusEntrance::Bind(platform::Binding<QnDailyBonusEntrance>& b) {
  b.Field("timeTex", &QnDailyBonusEntrance::timeTex)
      .Field("tips", &QnDailyBonusEntrance::tips)
      .Field("targetTime", &QnDailyBonusEntrance::targetTime)
      .Method("OpenView", &QnDailyBonusEntrance::OpenView);
}
BG_REGISTER_COMPONENT(QnDailyBonusEntrance);

QnDailyBonusEntrance& QnDailyBonusEntrance::Of(platform::GameObject& button) {
  if (auto* entrance = button.GetComponent<QnDailyBonusEntrance>()) return *entrance;
  return *button.AddComponent<QnDailyBonusEntrance>();
}

// The negated comparison counts zero, negative and NaN amounts as no bonus. With the envelope
// taken and the bonus not, an amount of 0 gives true and 0.5 gives false.
bool QnDailyBonusEntrance::Settled(const QnDailyBonusConfigModel& info) {
  return info.isTakeEnvelope != 0 && (info.isTakeBonus != 0 || !(info.dailyBonusAmount > 0));
}

void QnDailyBonusEntrance::Start() {
  if (auto* button = GetComponent<platform::Button>()) {
    platform::Ref<QnDailyBonusEntrance> self(this);
    button->onClick.AddListener([self] {
      if (QnDailyBonusEntrance* entrance = self.Get()) entrance->OpenView();
    });
  } else {
    platform::Log::Warning(std::string(kLogPrefix) + gameObject().name() + " has no button");
  }
  FlushUI();
}

void QnDailyBonusEntrance::OnEnable() {
  // Drops a token still held, so enabling twice cannot leave two subscriptions.
  OnDisable();
  platform::Ref<QnDailyBonusEntrance> self(this);
  infoToken_ = QnDailyBonusModel::infoSyncListener.Add([self](const QnDailyBonusConfigModel& info) {
    if (QnDailyBonusEntrance* entrance = self.Get()) entrance->UpdateInfo(info);
  });
}

void QnDailyBonusEntrance::OnDisable() {
  if (infoToken_ != 0) QnDailyBonusModel::infoSyncListener.Remove(infoToken_);
  infoToken_ = 0;
}

void QnDailyBonusEntrance::OnDestroy() {
  OnDisable();
}

void QnDailyBonusEntrance::OnApplicationFocus(bool focus) {
  // The countdown steps by frame time, so on regaining focus the seconds left are worked out again
  // from the clock.
  if (focus) ResetTime();
}

void QnDailyBonusEntrance::FlushUI() {
  const bool visible = QnSDKExtends::SceneEntrance(ExtendsSceneType::DailyBonus);
  gameObject().SetActive(visible);
  if (!visible) return;
  SDKExtendsReport::Report(SDKExtendsReportEvent::Dailybonus_icon_show);
  SetTimerShown(false);
  platform::Ref<QnDailyBonusEntrance> self(this);
  QnDailyBonusModel::ReqConfig(
      [self](const QnDailyBonusConfigModel& info) {
        QnDailyBonusEntrance* entrance = self.Get();
        if (!entrance) return;
        // Stored first because AutoShow returns without a record. The clock is synced before
        // IsFirstDay, and before the broadcast that leads to ResetTime.
        entrance->_info = info;
        tasks::SyncClock(info.curTime, kLogPrefix);
        if (TimeMgr::Instance().IsFirstDay(info.curTime, info.isLocalZone)) entrance->AutoShow();
      },
      {});
}

void QnDailyBonusEntrance::UpdateInfo(const QnDailyBonusConfigModel& info) {
  _info = info;
  ResetTime();
}

void QnDailyBonusEntrance::SetTimerShown(bool shown) {
  if (platform::Text* text = timeTex.Get()) text->gameObject().SetActive(shown);
}

void QnDailyBonusEntrance::ResetTime() {
  if (!_info) return;
  const bool settled = Settled(*_info);
  if (platform::GameObject* marker = tips.Get()) marker->SetActive(!settled);
  if (!settled) {
    _updateTime = 0;
    SetTimerShown(false);
    return;
  }
  _updateTime = tasks::SecondsToMidnight(tasks::ZoneNow(_info->isLocalZone));
  _time = 0;
  SetTimerShown(true);
}

void QnDailyBonusEntrance::Update() {
  if (tasks::StepCountdown(platform::Time::deltaTime(), targetTime, _time, _updateTime, timeTex.Get()))
    AutoShow();
}

void QnDailyBonusEntrance::AutoShow() {
  if (!_info) return;
  // Takes the day in the zone the record names; a second call on that day stops here, whichever
  // caller came first.
  if (!tasks::TakeAutoShowDay(AutoShowDay(), tasks::ZoneNow(_info->isLocalZone))) return;
  QnDailyBonusModel::Instance().Show(*_info, nullptr);
  SDKExtendsReport::Report(SDKExtendsReportEvent::Dailybonus_auto_pageshow);
}

void QnDailyBonusEntrance::OpenView() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::Dailybonus_icon_click);
  // A tap fetches a new record, while AutoShow opens on the one already held.
  QnDailyBonusModel::Instance().Show(nullptr);
}

}  // namespace reward
