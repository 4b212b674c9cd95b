/*
 * Shows a one-tap hint over the offer wall. ShowView opens the view through OpenGuideOver, which
 * hands over the screen only after the view exists; Start hides the hand and leaves the aiming to
 * a delayed task. The guide is stored as done only by a tap while the screen is alive, so every
 * other ending lets it open again.
 */
#include "reward/core/qn_guide_view_integral_wall.h"

#include <string>

#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward {

namespace {
platform::Stored<std::int32_t>& Done() {
  static platform::Stored<std::int32_t> value{std::string(QnGuideView_IntegralWall::kDoneKey), 0};
  return value;
}

// Passes null through, so lookups can be nested. Only the upper bound is checked; index must not
// be negative. With one child, index 1 gives null.
platform::Transform* Child(platform::Transform* t, int index) {
  return t && index < t->childCount() ? t->GetChild(index) : nullptr;
}
}  // namespace

void QnGuideView_IntegralWall::Bind(platform::Binding<QnGuideView_IntegralWall>& b) {
  b.Field("guideHand", &QnGuideView_IntegralWall::guideHand)
      .Method("OnNextGuideClick", &QnGuideView_IntegralWall::OnNextGuideClick);
}
BG_REGISTER_COMPONENT(QnGuideView_IntegralWall);

QnGuideView_IntegralWall* QnGuideView_IntegralWall::ShowView(QnIntegralWallScreen* integralWallView) {
  return OpenGuideOver(integralWallView, SceneCommonType::GuideView_IntegralWall,
                       &QnGuideView_IntegralWall::integralWallView, Done().Get() == 1);
}

void QnGuideView_IntegralWall::Start() {
  if (platform::GameObject* hand = guideHand.Get()) hand->SetActive(false);
  platform::StartTask(*this, PointAtOffer());
}

platform::Task QnGuideView_IntegralWall::PointAtOffer() {
  co_await platform::WaitForSeconds(kHandDelaySeconds);
  // The screen is fetched again after the wait because it may have been destroyed meanwhile. A
  // missing row, task or button closes the guide without marking it done.
  QnIntegralWallScreen* screen = integralWallView.Get();
  platform::Transform* task =
      Child(Child(screen ? screen->GameItemContent.Get() : nullptr, kRowIndex), kTaskIndex);
  platform::Transform* button = task ? task->Find(kButtonPath) : nullptr;
  if (!button) {
    CloseView();
    co_return;
  }
  if (platform::GameObject* hand = guideHand.Get()) {
    ShowObject(hand, 1);
    hand->transform().SetPosition(button->position());
    PulseHand(hand->transform());
  }
}

void QnGuideView_IntegralWall::OnNextGuideClick() {
  if (!integralWallView.Get()) return CloseView();
  Done().Set(1);
  CloseView();
}

}  // namespace reward
