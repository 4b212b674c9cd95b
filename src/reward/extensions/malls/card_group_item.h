#pragma once
// A gift-card item slot: the price and the card's picture, a placeholder until it has loaded.
#include <memory>

#include "reward/core/base_mall_task_group_item.h"

namespace platform {
class Image;
class Text;
struct Sprite;
}  // namespace platform

namespace reward {

class CardGroupItem : public BaseMallTaskGroupItem {
 public:
  static void Bind(platform::Binding<CardGroupItem>& b);

  platform::Ref<platform::Text> cash;
  platform::Ref<platform::Image> icon;
  std::shared_ptr<platform::Sprite> loadSprite;

  void Init(Action _clickAction) override;
  void InitData() override;
};

}  // namespace reward
