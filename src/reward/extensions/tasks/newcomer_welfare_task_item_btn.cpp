/*
 * Drives one day button: Init finds the button's children by name, writes the day label and wires
 * the tap, after which the setters switch those children on and off. The tap handler reads state,
 * index and clickEvent_ at the moment of the tap, so a later SetState or Init changes what the
 * existing listener does. Init comes first, as it fills the references the setters act on.
 */
#include "reward/extensions/tasks/newcomer_welfare_task_item_btn.h"

#include <string>
#include <utility>

#include "frame/locale/language_manager.h"
#include "platform/text/string_format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_task_view.h"

namespace reward {

namespace {

platform::GameObject* Child(platform::GameObject& parent, std::string_view name) {
  platform::Transform* child = parent.transform().Find(name);
  return child ? &child->gameObject() : nullptr;
}

// A missing owner, label child or text component is skipped, so a template without one of the
// faces still binds.
void SetLabel(platform::GameObject* owner, const std::string& text) {
  if (!owner) return;
  if (platform::GameObject* label = Child(*owner, NewcomerWelfareTaskItemBtn::kLabelName))
    if (auto* t = label->GetComponent<platform::Text>()) t->SetText(text);
}

void SetShown(const platform::Ref<platform::GameObject>& ref, bool shown) {
  if (platform::GameObject* g = ref.Get()) g->SetActive(shown);
}

}  // namespace

void NewcomerWelfareTaskItemBtn::Init(std::int32_t newIndex, platform::GameObject& object,
                                      std::function<void(std::int32_t)> clickEvent) {
  index = newIndex;
  go = platform::Ref<platform::GameObject>(&object);
  clickEvent_ = std::move(clickEvent);
  // Days are counted from 1 in the label: index 0 is formatted with 1, index 6 with 7.
  const std::string label =
      platform::text::StringFormat(frame::LanguageManager::Ins().GetTextByKey(kDayLabelKey), index + 1);
  lockGo = platform::Ref<platform::GameObject>(Child(object, kLockName));
  SetLabel(lockGo.Get(), label);
  selectGo = platform::Ref<platform::GameObject>(Child(object, kSelectName));
  SetLabel(selectGo.Get(), label);
  redPoint = platform::Ref<platform::GameObject>(Child(object, kRedPointName));
  SetLabel(&object, label);
  // Init may run again with a new day or callback: the fields above are refreshed, while a second
  // listener would run clickEvent_ twice for one tap.
  if (wired_) return;
  wired_ = true;
  if (auto* button = object.GetComponent<platform::Button>()) {
    // The weak pointer keeps the button from owning the controller, and a tap after the controller
    // is gone does nothing.
    button->onClick.AddListener([weak = weak_from_this()] {
      auto self = weak.lock();
      if (!self) return;
      if (self->state == 2) {
        if (QnNewcomerWelfareTaskView* screen = QnNewcomerWelfareTaskView::Instance.Get())
          screen->ShowToast(
              frame::LanguageManager::Ins().GetTextByKey(QnNewcomerWelfareTaskView::kLockedDayKey));
        return;
      }
      if (self->clickEvent_) self->clickEvent_(self->index);
    });
  }
}

void NewcomerWelfareTaskItemBtn::SetState(std::int32_t newState) {
  state = newState;
  // States 0 and 1 show the lockGo face, 2 hides it. While the day is selected only the state is
  // stored and the face stays as it was.
  if (!isClick) SetShown(lockGo, state < 2);
}

void NewcomerWelfareTaskItemBtn::ShowClick(bool click) {
  isClick = click;
  SetShown(selectGo, isClick);
}

void NewcomerWelfareTaskItemBtn::SetRedPoint(bool isShow) {
  SetShown(redPoint, isShow);
}

}  // namespace reward
