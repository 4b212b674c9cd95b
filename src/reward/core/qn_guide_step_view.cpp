/*
 * Runs what step guides share: the text, the hand and the wait for a lifted button. PointAndLift
 * holds cover taps through isBreakClick; the button's click releases them, raises guideIndex and
 * calls OnNextGuideClick, where the subclass continues.
 */
#include "reward/core/qn_guide_step_view.h"

#include "frame/locale/language_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/selectable.h"

namespace reward {

void QnGuideStepView::SetGuideText(std::string_view key) {
  if (platform::Text* text = guideText.Get()) text->SetText(frame::LanguageManager::Ins().GetTextByKey(key));
}

void QnGuideStepView::MoveTextBg(platform::Vector2 anchoredPosition) {
  if (platform::RectTransform* bg = guideTextBg.Get()) bg->anchoredPosition = anchoredPosition;
}

void QnGuideStepView::HideHand() {
  if (platform::GameObject* hand = guideHand.Get()) hand->SetActive(false);
}

void QnGuideStepView::PointAndLift(platform::Button& button, int handOrder, bool lowerHand) {
  isBreakClick = true;
  if (platform::GameObject* hand = guideHand.Get()) {
    ShowObject(hand, handOrder);
    hand->transform().SetPosition(button.transform().position());
    PulseHand(hand->transform());
  }
  platform::Ref<QnGuideStepView> self(this);
  ShowButton(&button, [self, lowerHand] {
    QnGuideStepView* guide = self.Get();
    if (!guide) return;
    if (lowerHand) RemoveCanvasComponent(guide->guideHand.Get());
    guide->HideHand();
    // Released before OnNextGuideClick, because an override may ignore calls while the flag is
    // set. An index of 4 is already 5 when the next step runs.
    guide->isBreakClick = false;
    guide->guideIndex += 1;
    guide->OnNextGuideClick();
  });
}

void QnGuideStepView::RebuildTextLayout() {
  if (platform::RectTransform* bg = guideTextBg.Get())
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(bg);
}

void QnGuideStepView::Abandon() {
  // The raised part belongs to the screen, which can outlive the guide, so its extra canvas is
  // taken away before closing. An empty showItem is ignored.
  RemoveCanvasComponent(showItem.Get());
  CloseView();
}

}  // namespace reward
