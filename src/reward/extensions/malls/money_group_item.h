#pragma once
// A money item slot: the price and how many exchanges are left, on its own background when it is
// a new-user item.
#include <memory>
#include <string>
#include <string_view>

#include "reward/core/base_mall_task_group_item.h"

namespace platform {
class Image;
class Text;
struct Sprite;
}  // namespace platform

namespace reward {

class MoneyGroupItem : public BaseMallTaskGroupItem {
 public:
  static void Bind(platform::Binding<MoneyGroupItem>& b);

  static constexpr std::string_view kNormalCountColor = "#FFFFFF";
  static constexpr std::string_view kExhaustedCountColor = "red";

  platform::Ref<platform::Text> des;
  platform::Ref<platform::Text> des1;
  platform::Ref<platform::Text> count;
  platform::Ref<platform::Text> cash;
  platform::Ref<platform::Image> bgIcon;
  std::shared_ptr<platform::Sprite> newRewardBg;
  std::shared_ptr<platform::Sprite> normalRewardBg;
  std::string normalCountColor{kNormalCountColor};

  void Init(Action _clickAction) override;
  void InitData() override;
};

}  // namespace reward
