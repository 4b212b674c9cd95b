/*
 * Keeps the bonus-pool button in step with the balance and the pool record. Start wires the tap
 * and calls FlushUI, which applies the login switch and fetches the record; later records arrive
 * through infoSyncListener while the component is enabled. Both paths end in ResetTime, which
 * hides the timer or sets the seconds that Update counts down. ResetTime and AutoShow return early
 * until _info holds a first record.
 */
#include "reward/extensions/tasks/qn_bonus_pool_entrance.h"

#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/text/date_format.h"
#include "platform/tween/counter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"
#include "reward/core/time_mgr.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/midnight_countdown.h"
#include "reward/extensions/tasks/qn_bonus_pool_model.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnBonusPoolEntrance: ";

// Built on the first call and shared by every entrance, so the daily limit on automatic opening is
// not kept per button.
platform::Stored<int>& AutoShowDay() {
  static platform::Stored<int> day{std::string(tasks::kBonusPoolAutoShowDayKey), 0};
  return day;
}

}  // namespace

void QnBonusPoolEntrance::Bind(platform::Binding<QnBonusPoolEntrance>& b) {
  b.Field("bonusTxt", &QnBonusPoolEntrance::bonusTxt)
      .Field("timeTex", &QnBonusPoolEntrance::timeTex)
      .Field("targetTime", &QnBonusPoolEntrance::targetTime)
      .Method("OpenBonusPool", &QnBonusPoolEntrance::OpenBonusPool);
}
BG_REGISTER_COMPONENT(QnBonusPoolEntrance);

// An existing component is returned as it is, without looking its texts up again. A missing child
// leaves an empty Ref.
QnBonusPoolEntrance& QnBonusPoolEntrance::Of(platform::GameObject& button) {
  if (auto* entrance = button.GetComponent<QnBonusPoolEntrance>()) return *entrance;
  auto* entrance = button.AddComponent<QnBonusPoolEntrance>();
  auto text = [&button](std::string_view path) {
    platform::Transform* child = button.transform().Find(path);
    return platform::Ref<platform::Text>(child ? child->gameObject().GetComponent<platform::Text>()
                                               : nullptr);
  };
  entrance->bonusTxt = text(kBonusTextPath);
  entrance->timeTex = text(kTimeTextPath);
  return *entrance;
}

void QnBonusPoolEntrance::Start() {
  if (auto* button = GetComponent<platform::Button>()) {
    // The listener holds a Ref instead of this, so a tap after the component is gone does nothing.
    platform::Ref<QnBonusPoolEntrance> self(this);
    button->onClick.AddListener([self] {
      if (QnBonusPoolEntrance* entrance = self.Get()) entrance->OpenBonusPool();
    });
  } else {
    platform::Log::Warning(std::string(kLogPrefix) + gameObject().name() + " has no button");
  }
  FlushUI();
}

void QnBonusPoolEntrance::OnEnable() {
  // Drops handlers still held, so a repeated enable cannot subscribe twice and lose the first
  // tokens.
  OnDisable();
  platform::Ref<QnBonusPoolEntrance> self(this);
  balanceToken_ = UserScoreInfo::balanceChanged.Add([self](double coin, double total) {
    if (QnBonusPoolEntrance* entrance = self.Get()) entrance->DiamondCurrencyUpdate(coin, total);
  });
  infoToken_ = QnBonusPoolModel::infoSyncListener.Add([self](const QnAdRebateCoinInfo& info) {
    if (QnBonusPoolEntrance* entrance = self.Get()) entrance->UpdateInfo(info);
  });
}

void QnBonusPoolEntrance::OnDisable() {
  if (balanceToken_ != 0) UserScoreInfo::balanceChanged.Remove(balanceToken_);
  if (infoToken_ != 0) QnBonusPoolModel::infoSyncListener.Remove(infoToken_);
  balanceToken_ = 0;
  infoToken_ = 0;
}

void QnBonusPoolEntrance::OnDestroy() {
  OnDisable();
}

void QnBonusPoolEntrance::OnApplicationFocus(bool focus) {
  // The countdown advances by frame time, so on return to the app it is set again from the zone's
  // time.
  if (focus) ResetTime();
}

void QnBonusPoolEntrance::FlushUI() {
  if (!FrameConst::loginInfo) return;
  const std::int32_t balance = FrameConst::loginInfo->configDto.gameScenesMap.Balance;
  auto* button = GetComponent<platform::Button>();
  // Locked first, so that only balance 1 turns taps back on: 1 shows a working button, 2 shows one
  // that takes no taps, and 0 hides it.
  if (button) button->SetInteractable(false);
  if (balance == 2) {
    SDKExtendsReport::Report(SDKExtendsReportEvent::bonus_pool_entrance_show);
  } else if (balance == 1) {
    if (button) button->SetInteractable(true);
    SDKExtendsReport::Report(SDKExtendsReportEvent::bonus_pool_entrance_show);
  } else {
    gameObject().SetActive(false);
  }
  // The scene switch has to agree as well: with balance 1 and the switch off, the button is hidden
  // and no record is requested.
  const bool visible = QnSDKExtends::SceneEntrance(ExtendsSceneType::BonusPool) && balance != 0;
  gameObject().SetActive(visible);
  if (!visible) return;
  if (platform::Text* text = bonusTxt.Get())
    text->SetText(DoubleExtensions::ToCurrencyString(UserScoreInfo::GetTotalBonus(), true));
  SetTimerShown(false);
  platform::Ref<QnBonusPoolEntrance> self(this);
  QnBonusPoolModel::ReqConfig(
      [self](const QnAdRebateCoinInfo& info) {
        QnBonusPoolEntrance* entrance = self.Get();
        if (!entrance) return;
        // Stored before ResetTime and AutoShow, which both read _info. ReqConfig raises
        // infoSyncListener after this callback, so an enabled entrance also runs UpdateInfo on the
        // same record.
        entrance->_info = info;
        tasks::SyncClock(info.curTime, kLogPrefix);
        entrance->ResetTime();
        if (TimeMgr::Instance().IsFirstDay(info.curTime, info.isLocalZone)) entrance->AutoShow();
      },
      {});
}

void QnBonusPoolEntrance::DiamondCurrencyUpdate(double, double total) {
  if (platform::Text* text = bonusTxt.Get()) text->SetText(DoubleExtensions::ToCurrencyString(total, true));
  // The difference from bonusOrig is what makes the next Update start the count.
  bonus = total;
}

void QnBonusPoolEntrance::UpdateInfo(const QnAdRebateCoinInfo& info) {
  _info = info;
  ResetTime();
}

void QnBonusPoolEntrance::SetTimerShown(bool shown) {
  platform::Text* text = timeTex.Get();
  platform::Transform* panel = text ? text->transform().parent() : nullptr;
  if (panel) panel->gameObject().SetActive(shown);
}

void QnBonusPoolEntrance::ResetTime() {
  if (!_info) return;
  QnBonusPoolModel::CheckRate(*_info, kLogPrefix);
  if (QnBonusPoolModel::CanWithdraw(*_info)) {
    // Cashing out is possible now, so there is nothing to wait for.
    _updateTime = 0;
    SetTimerShown(false);
    return;
  }
  _updateTime = tasks::SecondsToMidnight(tasks::ZoneNow(_info->isLocalZone));
  _time = 0;
  SetTimerShown(true);
}

void QnBonusPoolEntrance::Update() {
  if (bonusOrig != bonus) {
    platform::Ref<platform::Text> label = bonusTxt;
    platform::DOCount<double>(
        bonusOrig, bonus, kCountSeconds, [](double v) { return DoubleExtensions::ToCurrencyString(v, true); },
        [label](const std::string& s) {
          if (platform::Text* text = label.Get()) text->SetText(s);
        })
        .SetEase(platform::Ease::Linear)
        .SetTarget(bonusTxt.Get());
    // Moved at once, not when the count ends, or each frame would start another one. After 10 to
    // 25 begins, a new total of 40 counts from 25.
    bonusOrig = bonus;
  }
  if (tasks::StepCountdown(platform::Time::deltaTime(), targetTime, _time, _updateTime, timeTex.Get()))
    AutoShow();
}

void QnBonusPoolEntrance::AutoShow() {
  if (!_info) return;
  // Judged by the date in the record's zone; on a refusal neither the page nor the report follows.
  if (!tasks::TakeAutoShowDay(AutoShowDay(), tasks::ZoneNow(_info->isLocalZone))) return;
  QnBonusPoolModel::Instance().Show(*_info, nullptr);
  SDKExtendsReport::Report(SDKExtendsReportEvent::bonus_pool_auto_pageshow);
}

void QnBonusPoolEntrance::OpenBonusPool() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::bonus_pool_entrance_click);
  ports::HideGuideMask();
  // Unlike AutoShow, a tap passes no record, so the model fetches a fresh one.
  QnBonusPoolModel::Instance().Show(nullptr);
}

}  // namespace reward
