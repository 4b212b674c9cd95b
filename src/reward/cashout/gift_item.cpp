#include "reward/cashout/gift_item.h"

#include <utility>

#include "platform/anim/animation.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace reward::cashout {

void GiftItem::Bind(platform::Binding<GiftItem>& b) {
  b.Field("close", &GiftItem::close)
      .Field("open", &GiftItem::open)
      .Field("bg", &GiftItem::bg)
      .Field("index", &GiftItem::index)
      .Field("idle", &GiftItem::idle)
      .Method("OpenGift", &GiftItem::OpenGift);
}
BG_REGISTER_COMPONENT(GiftItem);

void GiftItem::Init(int itemIndex, std::function<void(int)> action) {
  index = itemIndex;
  callback = std::move(action);
}

void GiftItem::OpenGift() {
  if (callback) callback(index);
}

void GiftItem::Awake() {
  platform::Ref<GiftItem> self(this);
  if (platform::Button* b = close.Get()) {
    b->onClick.AddListener([self] {
      if (self) self->OpenGift();
    });
  }
}

}  // namespace reward::cashout
