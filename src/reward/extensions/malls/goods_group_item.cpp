/*
 * Fills a goods slot on top of the base item: Bind exposes the fields by name, and InitData writes
 * name and price and requests the picture. A reference that is not set is skipped, so a slot may
 * lack any of them.
 */
#include "reward/extensions/malls/goods_group_item.h"

#include <utility>

#include "frame/net/download_cache.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/malls/mall_texts.h"

namespace reward {

void GoodsGroupItem::Bind(platform::Binding<GoodsGroupItem>& b) {
  b.Field("name", &GoodsGroupItem::name)
      .Field("cash", &GoodsGroupItem::cash)
      .Field("icon", &GoodsGroupItem::icon)
      .Field("loadSprite", &GoodsGroupItem::loadSprite);
}
BG_REGISTER_COMPONENT(GoodsGroupItem);

void GoodsGroupItem::Init(Action _clickAction) {
  BaseMallTaskGroupItem::Init(std::move(_clickAction));
}

void GoodsGroupItem::InitData() {
  BaseMallTaskGroupItem::InitData();
  if (platform::Text* t = name.Get()) t->SetText(data.title);
  if (platform::Text* t = cash.Get()) t->SetText(mall::MoneyText(data.amount));
  if (platform::Image* picture = icon.Get()) {
    // Must precede SetImage, or the placeholder could replace a picture already delivered.
    picture->SetSprite(loadSprite);
    frame::RemoteImageLoader::SetImage(data.image, picture, LoginConfig::kCommonDefault, {});
  }
}

}  // namespace reward
