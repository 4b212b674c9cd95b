/*
 * Keeps the tree button and its tip in step with the feature switch and the model's count of
 * available shakes. Start wires the click and makes the first refresh; between OnEnable and
 * OnDisable the entrance listens to ShakeTimeUpdate. The flag showTips is a request as well as a
 * state: true lets ShowTips consult the counter, false keeps it from lighting the tip until an
 * update sets the flag again.
 */
#include "reward/extensions/tasks/qn_christmas_task_entrance.h"

#include <string>
#include <string_view>

#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/ui/selectable.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/qn_christmas_task_model.h"

namespace reward {

void QnChristmasTaskEntrance::Bind(platform::Binding<QnChristmasTaskEntrance>& b) {
  b.Field("light", &QnChristmasTaskEntrance::light)
      .Field("tips", &QnChristmasTaskEntrance::tips)
      .Field("showTips", &QnChristmasTaskEntrance::showTips)
      .Method("OpenView", &QnChristmasTaskEntrance::OpenView)
      .Method("FlushUI", &QnChristmasTaskEntrance::FlushUI);
}
BG_REGISTER_COMPONENT(QnChristmasTaskEntrance);

void QnChristmasTaskEntrance::Start() {
  if (auto* button = GetComponent<platform::Button>()) {
    platform::Ref<QnChristmasTaskEntrance> self(this);
    // The listener holds a Ref instead of the bare pointer, so a click that outlives the entrance
    // does nothing.
    button->onClick.AddListener([self] {
      if (QnChristmasTaskEntrance* entrance = self.Get()) entrance->OpenView();
    });
  } else {
    platform::Log::Warning("QnChristmasTaskEntrance: " + gameObject().name() + " has no button");
  }
  FlushUI();
}

void QnChristmasTaskEntrance::OnEnable() {
  platform::Ref<QnChristmasTaskEntrance> self(this);
  // Known by this entrance, so that a copy of the button subscribes on its own.
  QnChristmasTaskModel::Instance().ShakeTimeUpdate.Add(
      [self](int time) {
        if (QnChristmasTaskEntrance* entrance = self.Get()) entrance->UpdateShakeTime(time);
      },
      this);
}

void QnChristmasTaskEntrance::OnDisable() {
  // Pairs with OnEnable through the same key, this.
  QnChristmasTaskModel::Instance().ShakeTimeUpdate.Remove(this);
}

void QnChristmasTaskEntrance::FlushUI() {
  const bool on = QnSDKExtends::SceneEntrance(ExtendsSceneType::ChristmasTask);
  gameObject().SetActive(on);
  if (on) SDKExtendsReport::Report(SDKExtendsReportEvent::tree_icon_show);
  ShowTips();
}

void QnChristmasTaskEntrance::ShowTips() {
  if (!showTips) return;
  // With no shakes available the flag drops to false and later refreshes return early. This method
  // only lights the tip; OpenView is what puts it out.
  showTips = QnChristmasTaskModel::Instance().CanShakeTimes() > 0;
  if (showTips) SetTip(true);
}

void QnChristmasTaskEntrance::UpdateShakeTime(int) {
  // Set first, or ShowTips would return at once after an earlier click. The argument can be
  // ignored because the model stores the new count before it raises the event, and ShowTips reads
  // it there.
  showTips = true;
  ShowTips();
}

void QnChristmasTaskEntrance::OpenView() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::tree_icon_click);
  QnChristmasTaskModel::Instance().Show(nullptr);
  if (!showTips) return;
  showTips = false;
  SetTip(false);
}

void QnChristmasTaskEntrance::SetTip(bool on) {
  // The glow is seen only while it plays.
  if (platform::Animation* animation = light.Get()) {
    animation->gameObject().SetActive(on);
    animation->SetEnabled(on);
  }
  if (platform::GameObject* tip = tips.Get()) tip->SetActive(on);
}

}  // namespace reward
