/*
 * Runs the owner's OnBottom action when a drag ends with the scroll view on the same object below
 * the bottom threshold.
 */
#include "reward/core/qn_scroll_rect_control.h"

#include "platform/data/template.h"
#include "platform/ui/scroll_rect.h"

namespace reward {

void QnScrollRectControl::Bind(platform::Binding<QnScrollRectControl>&) {}
BG_REGISTER_COMPONENT(QnScrollRectControl);

void QnScrollRectControl::Start() {
  billItemScrollRect = gameObject().GetComponent<platform::ScrollRect>();
}

void QnScrollRectControl::OnEndDrag(platform::PointerEventData&) {
  platform::ScrollRect* scroll = billItemScrollRect.Get();
  if (!scroll) return;
  // A position of 0.0005 fires, exactly kBottomPosition does not, and an empty OnBottom is
  // skipped.
  if (scroll->verticalNormalizedPosition() < kBottomPosition && OnBottom) OnBottom();
}

}  // namespace reward
