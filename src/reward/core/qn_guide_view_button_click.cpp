/*
 * Opens a guide above a button's canvas, waits briefly, then places the pulsing hand on the
 * button. When forced, it turns on LockMask and lifts the button, whose click closes the guide;
 * otherwise the hand only points and OnNextGuideClick closes it.
 */
#include "reward/core/qn_guide_view_button_click.h"

#include "platform/data/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward {

void QnGuideView_ButtonClick::Bind(platform::Binding<QnGuideView_ButtonClick>& b) {
  b.Field("guideHand", &QnGuideView_ButtonClick::guideHand)
      .Field("LockMask", &QnGuideView_ButtonClick::LockMask)
      .Method("OnNextGuideClick", &QnGuideView_ButtonClick::OnNextGuideClick);
}
BG_REGISTER_COMPONENT(QnGuideView_ButtonClick);

QnGuideView_ButtonClick* QnGuideView_ButtonClick::ShowView(platform::Button* guideButton, bool isForce) {
  if (!guideButton) return nullptr;
  // The search starts at the parent, so a canvas on the button itself does not count.
  platform::GameObject* parent = guideButton->gameObject().parent();
  auto* canvas = parent ? parent->GetComponentInParent<platform::Canvas>() : nullptr;
  int order = canvas ? canvas->sortingOrder : 0;
  // The order is 0 both for a canvas at 0 and when there is no canvas. From order 5 the guide is
  // asked for at 6, which puts a lifted button at 7 and the hand at 8.
  if (order == 0) return nullptr;
  platform::GameObject* view =
      SDKUIManager::Instance().ShowView(SceneCommonType::GuideView_ButtonClick, {}, order + 1);
  auto* guide = view ? view->GetComponent<QnGuideView_ButtonClick>() : nullptr;
  if (guide) {
    // Both fields must be set before Start runs, since Start reads isForce and its task reads
    // guideButton.
    guide->guideButton = guideButton;
    guide->isForce = isForce;
  }
  return guide;
}

void QnGuideView_ButtonClick::Start() {
  if (platform::GameObject* mask = LockMask.Get()) mask->SetActive(isForce);
  if (platform::GameObject* hand = guideHand.Get()) hand->SetActive(false);
  platform::StartTask(*this, PointAtButton());
}

platform::Task QnGuideView_ButtonClick::PointAtButton() {
  co_await platform::WaitForSeconds(kHandDelaySeconds);
  platform::Button* button = guideButton.Get();
  // The button may have been destroyed during the delay, and then there is nothing to point at.
  if (!button) {
    CloseView();
    co_return;
  }
  if (platform::GameObject* hand = guideHand.Get()) {
    ShowObject(hand, 1);
    hand->transform().SetPosition(button->transform().position());
    PulseHand(hand->transform());
  }
  if (!isForce) co_return;
  platform::Ref<QnGuideView_ButtonClick> self(this);
  platform::Ref<platform::Button> lifted(button);
  ShowButton(button, [self, lifted] {
    if (platform::Button* b = lifted.Get()) RemoveCanvasComponent(&b->gameObject());
    if (!self) return;
    if (platform::GameObject* hand = self->guideHand.Get()) hand->SetActive(false);
    self->CloseView();
  });
}

void QnGuideView_ButtonClick::OnNextGuideClick() {
  CloseView();
}

}  // namespace reward
