/*
 * Gives a mall tab slot its click handling, selection mark and colour parsing. Awake wires the
 * button once, while Init stores the action and lets a derived slot draw itself through InitData,
 * so data has to be set before Init.
 */
#include "reward/core/base_mall_task_group_item.h"

#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/text/html_color.h"
#include "platform/ui/selectable.h"

namespace reward {

void BaseMallTaskGroupItem::Bind(platform::Binding<BaseMallTaskGroupItem>& b) {
  b.Field("bg", &BaseMallTaskGroupItem::bg)
      .Field("select", &BaseMallTaskGroupItem::select)
      .Field("itemIndex", &BaseMallTaskGroupItem::itemIndex);
}
BG_REGISTER_COMPONENT(BaseMallTaskGroupItem);

void BaseMallTaskGroupItem::Awake() {
  if (platform::Button* button = bg.Get()) {
    platform::Ref<BaseMallTaskGroupItem> self(this);
    // The action is looked up at click time, so Init may run after Awake or replace it later. The
    // guard covers a slot that is gone, and the local copy keeps the running action alive if it
    // calls Init on this slot.
    button->onClick.AddListener([self] {
      if (self && self->clickAction) {
        Action call = self->clickAction;
        call();
      }
    });
  }
}

void BaseMallTaskGroupItem::Init(Action _clickAction) {
  clickAction = std::move(_clickAction);
  InitData();
}

void BaseMallTaskGroupItem::InitData() {}

void BaseMallTaskGroupItem::ButtonState(bool isMySelf) {
  if (platform::GameObject* mark = select.Get()) mark->SetActive(isMySelf);
}

platform::Color BaseMallTaskGroupItem::String2Color(std::string_view colorStr) {
  platform::Color color;
  if (!platform::TryParseHtmlColor(colorStr, color)) {
    platform::Log::Warning("BaseMallTaskGroupItem: colour '" + std::string(colorStr) + "' unreadable");
  }
  return color;
}

}  // namespace reward
