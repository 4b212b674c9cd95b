/*
 * Raises objects above a guide by giving them a canvas with an overriding order, and lowers them
 * by destroying that canvas. ShowObject and ShowButton both count from GuideOrder; ShowButton also
 * swaps the button's click event for a wrapper that undoes the lift.
 */
#include "reward/core/qn_guide_base_view.h"

#include <string>
#include <utility>

#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"

namespace reward {

BG_REGISTER_COMPONENT(QnGuideBaseView);

platform::Tweener<platform::Vector3> QnGuideBaseView::PulseHand(platform::Transform& hand) {
  // Without this, a second call would leave two endless tweens on one scale.
  platform::DOKill(hand);
  return platform::DOScale(hand, kHandScale, kHandPulseSeconds)
      .SetLoops(-1, platform::LoopType::Yoyo)
      .SetEase(platform::Ease::Linear);
}

void QnGuideBaseView::AddCanvasComponent(platform::GameObject* go, int canvasLayer) {
  if (!go) return;
  // The raised object stays on the sorting layer it was drawn on; only its order goes up.
  platform::Canvas* outer = go->GetComponentInParent<platform::Canvas>();
  const std::string layer = outer ? outer->sortingCanvas().sortingLayerName : std::string();
  auto* canvas = AddMissingComponent<platform::Canvas>(*go);
  canvas->overrideSorting = true;
  // outer equals canvas when the object already had a canvas of its own, which then keeps its
  // layer.
  if (outer && outer != canvas) canvas->sortingLayerName = layer;
  // A button lifted by a guide at order 10 draws at 11; ShowObject with addLayer 1 passes 11 and
  // so draws at 12.
  canvas->sortingOrder = canvasLayer + 1;
}

void QnGuideBaseView::AddRaycaster(platform::GameObject* go) {
  if (go) AddMissingComponent<platform::GraphicRaycaster>(*go);
}

void QnGuideBaseView::RemoveCanvasComponent(platform::GameObject* go) {
  if (!go) return;
  if (auto* raycaster = go->GetComponent<platform::GraphicRaycaster>()) {
    raycaster->SetEnabled(false);
    // Destroyed at once, so that an AddMissingComponent later in the same frame cannot pick up a
    // dying component. The raycaster goes before the canvas it works on.
    platform::DestroyImmediate(raycaster);
  }
  if (auto* canvas = go->GetComponent<platform::Canvas>()) {
    canvas->SetEnabled(false);
    platform::DestroyImmediate(canvas);
  }
}

int QnGuideBaseView::GuideOrder() const {
  auto* canvas = gameObject().GetComponent<platform::Canvas>();
  return canvas ? canvas->sortingOrder : 0;
}

void QnGuideBaseView::ShowObject(platform::GameObject* go, int addLayer) {
  if (!go) return;
  go->SetActive(true);
  AddCanvasComponent(go, GuideOrder() + addLayer);
}

void QnGuideBaseView::ShowButton(platform::Button* btn, std::function<void()> onClick) {
  if (!btn) return;
  AddCanvasComponent(&btn->gameObject(), GuideOrder());
  AddRaycaster(&btn->gameObject());
  // The button's own listeners are set aside and the wrapper becomes the sole listener. Whatever
  // is added to onClick during the lift is lost when kept is put back.
  platform::Button::ButtonClickedEvent kept = btn->onClick;
  btn->onClick = platform::Button::ButtonClickedEvent();
  platform::Ref<platform::Button> button(btn);
  platform::Ref<QnGuideBaseView> guide(this);
  btn->onClick.AddListener([button, guide, kept, onClick = std::move(onClick)]() mutable {
    // A copy is invoked, so kept stays whole for the restore. The button's own action may close
    // the screen or the guide, hence both handles are tested after it.
    platform::Button::ButtonClickedEvent own = kept;
    own.Invoke();
    if (guide && onClick) onClick();
    if (platform::Button* b = button.Get()) {
      RemoveCanvasComponent(&b->gameObject());
      b->onClick = std::move(kept);
    }
  });
}

}  // namespace reward
