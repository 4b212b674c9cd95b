#pragma once
// A goods item slot: the item's name, price and picture, a placeholder until it has loaded.
#include <memory>

#include "reward/core/base_mall_task_group_item.h"

namespace platform {
class Image;
class Text;
struct Sprite;
}  // namespace platform

namespace reward {

class GoodsGroupItem : public BaseMallTaskGroupItem {
 public:
  static void Bind(platform::Binding<GoodsGroupItem>& b);

  platform::Ref<platform::Text> name;
  platform::Ref<platform::Text> cash;
  platform::Ref<platform::Image> icon;
  std::shared_ptr<platform::Sprite> loadSprite;

  void Init(Action _clickAction) override;
  void InitData() override;
};

}  // namespace reward
