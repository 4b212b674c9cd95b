/*
 * Puts a pulsing hand over one button and closes once that button is used. ShowButton starts the
 * hand task and leaves the lift to the base class.
 */
#include "reward/core/qn_guide_view.h"

#include "platform/data/template.h"
#include "platform/ui/selectable.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward {

void QnGuideView::Bind(platform::Binding<QnGuideView>& b) {
  b.Field("target", &QnGuideView::target).Field("hand", &QnGuideView::hand);
}
BG_REGISTER_COMPONENT(QnGuideView);

QnGuideView* QnGuideView::ShowView(int sortingOrder) {
  platform::GameObject* view =
      SDKUIManager::Instance().ShowView(SceneCommonType::GuideView, {}, sortingOrder);
  return view ? view->GetComponent<QnGuideView>() : nullptr;
}

void QnGuideView::ShowButton(platform::Button* btn) {
  if (!btn) return;
  int layer = GuideOrder();
  // Position and order are passed by value, so the task does not need the button after its wait.
  // With the guide at order 10, the button draws at 11 and the hand at 12.
  platform::StartTask(*this, ShowHand(btn->transform().position(), layer));
  platform::Ref<QnGuideView> self(this);
  // Qualified because the one-argument ShowButton of this class hides the base one.
  QnGuideBaseView::ShowButton(btn, [self] {
    if (self) self->CloseView();
  });
}

platform::Task QnGuideView::ShowHand(platform::Vector3 position, int layer) {
  co_await platform::EndOfFrame();
  if (platform::Transform* t = target.Get()) t->SetPosition(position);
  if (platform::Transform* h = hand.Get()) {
    PulseHand(*h);
    AddCanvasComponent(&h->gameObject(), layer + 1);
  }
}

}  // namespace reward
