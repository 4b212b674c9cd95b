/*
 * Fills a gift-card slot on top of the base item: Bind exposes the fields by name, and InitData
 * writes the price and requests the picture.
 */
#include "reward/extensions/malls/card_group_item.h"

#include <utility>

#include "frame/net/download_cache.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/malls/mall_texts.h"

namespace reward {

void CardGroupItem::Bind(platform::Binding<CardGroupItem>& b) {
  b.Field("cash", &CardGroupItem::cash)
      .Field("icon", &CardGroupItem::icon)
      .Field("loadSprite", &CardGroupItem::loadSprite);
}
BG_REGISTER_COMPONENT(CardGroupItem);

void CardGroupItem::Init(Action _clickAction) {
  BaseMallTaskGroupItem::Init(std::move(_clickAction));
}

void CardGroupItem::InitData() {
  BaseMallTaskGroupItem::InitData();
  if (platform::Text* t = cash.Get()) t->SetText(mall::MoneyText(data.amount));
  if (platform::Image* picture = icon.Get()) {
    // The placeholder goes in before the load starts; set afterwards, it could cover a picture
    // that arrived at once.
    picture->SetSprite(loadSprite);
    frame::RemoteImageLoader::SetImage(data.image, picture, LoginConfig::kCommonDefault, {});
  }
}

}  // namespace reward
