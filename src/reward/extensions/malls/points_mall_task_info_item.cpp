/*
 * Fills one condition row from a task: Init writes the title and count, then sets up the button's
 * visibility, action and label. It can run again on the same row, since it sets each of these
 * anew.
 */
#include "reward/extensions/malls/points_mall_task_info_item.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/extensions/malls/mall_constants.h"

namespace reward {

void PointsMallTaskInfoItem::Bind(platform::Binding<PointsMallTaskInfoItem>& b) {
  b.Field("taskInfo", &PointsMallTaskInfoItem::taskInfo).Field("taskBtn", &PointsMallTaskInfoItem::taskBtn);
}
BG_REGISTER_COMPONENT(PointsMallTaskInfoItem);

void PointsMallTaskInfoItem::Init(const Tasks& task, bool sign, Action action) {
  platform::Button* button = taskBtn.Get();
  // Without this, a second Init would leave the earlier action attached and one click would run
  // both.
  if (button) button->onClick.RemoveAllListeners();
  const bool dailyAd = task.gameCode == mall::kDailyAdCode;
  // Progress beyond the goal is capped, so level 7 of 5 reads "5/5"; the daily ad task shows its
  // real count, "7/5".
  const std::int32_t shown = dailyAd ? task.currentLevel : std::min(task.currentLevel, task.levels);
  if (platform::Text* info = taskInfo.Get()) {
    info->SetText(task.title + std::string(kTitleSeparator) + std::to_string(shown) +
                  std::string(kCountSeparator) + std::to_string(task.levels));
  }
  if (!button) return;
  // Compares the uncapped level: 4 of 5 keeps the button, 5 of 5 hides it.
  button->gameObject().SetActive(task.currentLevel < task.levels);
  button->onClick.AddListener([action = std::move(action)] {
    if (action) action();
  });
  auto label = [button](std::string_view name, bool on) {
    if (platform::Transform* child = button->transform().Find(name)) child->gameObject().SetActive(on);
  };
  if (task.gameCode == mall::kSignInCode) {
    button->SetInteractable(!sign);
    label(kGoLabel, false);
    label(kSignLabel, !sign);
    label(kSignedLabel, sign);
  } else {
    button->SetInteractable(true);
    label(kGoLabel, true);
    label(kSignLabel, false);
    label(kSignedLabel, false);
  }
}

}  // namespace reward
