/*
 * Draws one slot of the wheel as a filled sector with icon and text. Layout stores the slot's
 * index and data, and the index's parity picks the base colour that ResetColor and AwardEffect
 * use, so Layout has to run before either.
 */
#include "reward/extensions/tasks/qn_new_wheel_item.h"

#include <string>

#include "frame/net/net_utils.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/text/number_format.h"
#include "platform/tween/tweening.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tweens.h"

namespace reward {

void QnNewWheelItem::Bind(platform::Binding<QnNewWheelItem>& b) {
  b.Field("bgImage", &QnNewWheelItem::bgImage)
      .Field("containerTrans", &QnNewWheelItem::containerTrans)
      .Field("iconImage", &QnNewWheelItem::iconImage)
      .Field("awardText", &QnNewWheelItem::awardText)
      .Field("icons", &QnNewWheelItem::icons);
}
BG_REGISTER_COMPONENT(QnNewWheelItem);

QnNewWheelItem::QnNewWheelItem()
    : rewardColor(frame::NetUtils::HexToColor(kRewardColor)),
      xColor(frame::NetUtils::HexToColor(kXColor)),
      yColor(frame::NetUtils::HexToColor(kYColor)) {}

std::string QnNewWheelItem::RateText(double rate) {
  return platform::text::FormatNumber(rate * 100, kTextFormat);
}

void QnNewWheelItem::Layout(float angle, int slotIndex, const QnNewWheelInfo& itemInfo) {
  index = slotIndex;
  data = itemInfo;
  if (platform::Image* bg = bgImage.Get()) bg->fillAmount = angle / 360;
  // For 45-degree slots the fill is 0.125, and slot 2 is turned by 2.5 * 45 = 112.5 degrees. The
  // container is turned back by half a slot, -22.5.
  transform().SetLocalEulerAngles({0, 0, (static_cast<float>(index) + 0.5F) * angle});
  if (platform::Transform* container = containerTrans.Get())
    container->SetLocalEulerAngles({0, 0, -angle / 2});
  if (angle < kFullSizeAngle) {
    // Eight slots of 45 degrees give a scale of 0.75. From 60 degrees up, the scale is left as it
    // is.
    const float scale = angle / kFullSizeAngle;
    if (platform::Image* icon = iconImage.Get()) icon->transform().SetLocalScale({scale, scale, 1});
    if (platform::Text* text = awardText.Get()) text->transform().SetLocalScale({scale, scale, 1});
  }
  ResetColor();
  if (platform::Text* text = awardText.Get())
    text->SetText(std::string(kTextPrefix) + RateText(data.rate) + std::string(kTextSuffix));
  if (platform::Image* icon = iconImage.Get()) {
    // Slot types count from 1 and icons from 0, so type 1 takes icons[0]. Type 0 becomes -1 and
    // ends in the error branch, where the slot keeps its text but shows no icon.
    const std::int64_t at = static_cast<std::int64_t>(data.type) - 1;
    if (at >= 0 && at < static_cast<std::int64_t>(icons.size())) {
      icon->SetSprite(icons[static_cast<std::size_t>(at)]);
      icon->SetEnabled(true);
    } else {
      platform::Log::Error("QnNewWheelItem: no icon for slot type " + std::to_string(data.type));
      icon->SetSprite(nullptr);
      icon->SetEnabled(false);
    }
  }
}

void QnNewWheelItem::ResetColor() {
  if (platform::Image* bg = bgImage.Get()) bg->color = index % 2 == 1 ? yColor : xColor;
}

void QnNewWheelItem::AwardEffect() {
  platform::Image* bg = bgImage.Get();
  if (!bg) return;
  bg->color = rewardColor;
  const platform::Color base = index % 2 == 1 ? yColor : xColor;
  platform::Sequence sequence = platform::Tweening::Sequence();
  sequence.Append(platform::DOColor(*bg, rewardColor, 0.3F))
      .Append(platform::DOColor(*bg, base, 0.7F))
      .Append(platform::DOColor(*bg, rewardColor, 0.3F))
      .SetTarget(bg);
}

}  // namespace reward
