/*
 * Shows one lottery task as a row: Init sets the button's action and then fills the row through
 * Refresh, which can be called again alone whenever the counts change. The row keeps no copy of
 * the task, so the caller must pass the current data each time.
 */
#include "reward/extensions/malls/lottery/lucky_draw_task_item.h"

#include <algorithm>
#include <utility>

#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace reward {

void LuckyDrawTaskItem::Bind(platform::Binding<LuckyDrawTaskItem>& b) {
  b.Field("nameTxt", &LuckyDrawTaskItem::nameTxt)
      .Field("taskCountTxt", &LuckyDrawTaskItem::taskCountTxt)
      .Field("rewardCountTxt", &LuckyDrawTaskItem::rewardCountTxt)
      .Field("redeemButton", &LuckyDrawTaskItem::redeemButton)
      .Field("redeemButton_NoClick", &LuckyDrawTaskItem::redeemButton_NoClick);
}
BG_REGISTER_COMPONENT(LuckyDrawTaskItem);

std::string LuckyDrawTaskItem::CountText(const LuckyDrawTask& task) {
  // Reaching the target counts as done: 0 of 1 gives "0/1" in the open colour, while 3 of 1 gives
  // "1/1" in the done colour.
  const std::string_view colour = task.done < task.target ? kOpenColour : kDoneColour;
  return "<color=" + std::string(colour) + ">" + std::to_string(std::min(task.target, task.done)) +
         std::string(kCountSeparator) + std::to_string(task.target) + "</color>";
}

void LuckyDrawTaskItem::Init(const LuckyDrawTask& task, std::function<void()> action) {
  if (platform::Button* button = redeemButton.Get()) {
    // Without this, a row initialised twice would run both actions on one click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
  }
  Refresh(task);
}

void LuckyDrawTaskItem::Refresh(const LuckyDrawTask& task) {
  if (platform::Text* t = nameTxt.Get()) t->SetText(task.name);
  if (platform::Text* t = taskCountTxt.Get()) t->SetText(CountText(task));
  if (platform::Text* t = rewardCountTxt.Get())
    t->SetText(std::string(kRewardPrefix) + std::to_string(task.reward));
  // Uses the same comparison as CountText, so the button disappears exactly when the colour
  // changes.
  if (platform::Button* button = redeemButton.Get()) button->gameObject().SetActive(task.done < task.target);
}

}  // namespace reward
