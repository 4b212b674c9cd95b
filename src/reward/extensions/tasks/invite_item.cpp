/*
 * Fills one friend's row and answers taps on its avatar. ShowContent keeps the screen and the
 * friend's record, then rebuilds the goal lines from the template; the click handler added in
 * Start reads those kept values at tap time. A row can therefore be filled before or after Start,
 * and filled again for another friend.
 */
#include "reward/extensions/tasks/invite_item.h"

#include <string>

#include "platform/data/template.h"
#include "platform/text/string_format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/extensions/tasks/qn_invite_task_view.h"

namespace reward {

namespace {

void SetChildText(platform::GameObject& line, std::string_view name, const std::string& value) {
  platform::Transform* child = line.transform().Find(name);
  if (!child) return;
  if (auto* text = child->gameObject().GetComponent<platform::Text>()) text->SetText(value);
}

}  // namespace

void InviteItem::Bind(platform::Binding<InviteItem>& b) {
  b.Field("avatar_btn", &InviteItem::avatar_btn)
      .Field("task_content", &InviteItem::task_content)
      .Field("taskItem", &InviteItem::taskItem);
}
BG_REGISTER_COMPONENT(InviteItem);

void InviteItem::Start() {
  platform::Button* button = avatar_btn.Get();
  if (!button) return;
  platform::Ref<InviteItem> self(this);
  button->onClick.AddListener([self] {
    InviteItem* item = self.Get();
    if (!item) return;
    if (QnInviteTaskView* view = item->_taskView.Get()) view->ShowUserId(item->_info.userId);
  });
}

void InviteItem::ShowContent(QnInviteTaskView* taskView, const InviteFriendInfo& info) {
  // Kept before the early return below, so the avatar tap works even when the line list or its
  // template is not bound.
  _taskView = taskView;
  _info = info;
  platform::Transform* content = task_content.Get();
  platform::GameObject* tmpl = taskItem.Get();
  if (!content || !tmpl) return;
  // Child 0 stays; the rest go from the last down, so the indices still to visit do not shift.
  // With four children, 3, 2 and 1 are removed.
  for (int i = content->childCount() - 1; i >= 1; --i)
    platform::DestroyImmediate(&content->GetChild(i)->gameObject());
  for (const TaskInfo& game : info.games) {
    platform::GameObject* line = platform::Instantiate(*tmpl, content);
    line->SetActive(true);
    SetChildText(*line, kTitleName, game.title);
    SetChildText(*line, kProgressName,
                 platform::text::StringFormat(kProgressFormat, game.currentLevel, game.levels));
  }
}

}  // namespace reward
