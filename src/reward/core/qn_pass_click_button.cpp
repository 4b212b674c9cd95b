/*
 * Forwards a received click by calling PassEvent with the click handler, which gives it to one
 * other object at most.
 */
#include "reward/core/qn_pass_click_button.h"

#include "platform/data/template.h"

namespace reward {

void QnPassClickButton::Bind(platform::Binding<QnPassClickButton>&) {}
BG_REGISTER_COMPONENT(QnPassClickButton);

void QnPassClickButton::OnPointerClick(platform::PointerEventData& eventData) {
  PassEvent(eventData, platform::ExecuteEvents::pointerClickHandler);
}

}  // namespace reward
