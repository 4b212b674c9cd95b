/*
 * Controls the button that leads to the returning invitee's screen. FlushUI decides whether the
 * button is visible and, if so, fetches the state; OnConfig then either opens the screen with that
 * answer or lights the tip. A click opens the screen through the model and puts the tip out. The
 * choice in OnConfig rests on two flags that QnOldInvitedView sets when it starts.
 */
#include "reward/extensions/tasks/qn_old_invited_entrance.h"

#include <string>
#include <string_view>

#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/ui/selectable.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/qn_old_invited_model.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnOldInvitedEntrance: ";

}  // namespace

void QnOldInvitedEntrance::Bind(platform::Binding<QnOldInvitedEntrance>& b) {
  b.Field("light", &QnOldInvitedEntrance::light)
      .Field("tips", &QnOldInvitedEntrance::tips)
      .Method("OpenView", &QnOldInvitedEntrance::OpenView)
      .Method("FlushUI", &QnOldInvitedEntrance::FlushUI);
}
BG_REGISTER_COMPONENT(QnOldInvitedEntrance);

QnOldInvitedEntrance& QnOldInvitedEntrance::Of(platform::GameObject& button) {
  // Reusing the component keeps repeated calls from adding a second one, which would add a second
  // click listener.
  if (auto* entrance = button.GetComponent<QnOldInvitedEntrance>()) return *entrance;
  return *button.AddComponent<QnOldInvitedEntrance>();
}

void QnOldInvitedEntrance::Start() {
  if (auto* button = GetComponent<platform::Button>()) {
    platform::Ref<QnOldInvitedEntrance> self(this);
    button->onClick.AddListener([self] {
      if (QnOldInvitedEntrance* entrance = self.Get()) entrance->OpenView();
    });
  } else {
    platform::Log::Warning(std::string(kLogPrefix) + gameObject().name() + " has no button");
  }
  FlushUI();
}

void QnOldInvitedEntrance::FlushUI() {
  const bool on = QnSDKExtends::SceneEntrance(ExtendsSceneType::OldInvited);
  gameObject().SetActive(on);
  // A button that is switched off sends no show report and makes no request.
  if (!on) return;
  SDKExtendsReport::Report(SDKExtendsReportEvent::OldInvited_entrance_show);
  platform::Ref<QnOldInvitedEntrance> self(this);
  // No failure handler is given: ReqConfig logs an error reply, and the button and tip stay as
  // they were.
  QnOldInvitedModel::ReqConfig(
      [self](const OldInvitedConfig& info) {
        if (QnOldInvitedEntrance* entrance = self.Get()) entrance->OnConfig(info);
      },
      nullptr);
}

void QnOldInvitedEntrance::OnConfig(const OldInvitedConfig& info) {
  QnOldInvitedModel& model = QnOldInvitedModel::Instance();
  // Once the screen has started, isShowPage is true and later refreshes take the other branch.
  // There, with a minimum of 10, an amount of 10 lights the tip and 5 leaves it unchanged; it is
  // not put out here.
  if (!model.isShowPage && QnOldInvitedModel::HasShown() == 1) {
    // Passing the fetched state on avoids a second request.
    model.Show(info, nullptr);
  } else if (info.amount >= info.minAmount) {
    SetTip(true);
  }
}

void QnOldInvitedEntrance::OpenView() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::OldInvited_entrance_click);
  QnOldInvitedModel::Instance().Show(nullptr);
  SetTip(false);
}

void QnOldInvitedEntrance::SetTip(bool on) {
  // The glow is seen only while it plays.
  if (platform::Animation* animation = light.Get()) {
    animation->gameObject().SetActive(on);
    animation->SetEnabled(on);
  }
  if (platform::GameObject* tip = tips.Get()) tip->SetActive(on);
}

}  // namespace reward
