#pragma once
// One slot of the new lucky wheel: a radial sector with the slot's icon and value text.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/scene.h"
#include "reward/extensions/tasks/qn_new_wheel_model.h"

namespace platform {
template <class T>
class Binding;
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace reward {

class QnNewWheelItem : public platform::Component {
 public:
  static void Bind(platform::Binding<QnNewWheelItem>& b);

  static constexpr std::string_view kRewardColor = "FFD54AFF";
  static constexpr std::string_view kXColor = "FF8A3DFF";
  static constexpr std::string_view kYColor = "FFB74DFF";
  static constexpr std::string_view kTextPrefix = "";
  static constexpr std::string_view kTextFormat = "0.##";
  static constexpr std::string_view kTextSuffix = "";
  // Below this angle (more than six slots) icon and text shrink with the sector.
  static constexpr float kFullSizeAngle = 60;

  platform::Ref<platform::Image> bgImage;
  platform::Ref<platform::Transform> containerTrans;
  platform::Ref<platform::Image> iconImage;
  platform::Ref<platform::Text> awardText;
  std::vector<std::shared_ptr<platform::Sprite>> icons;
  int index = 0;
  QnNewWheelInfo data;

  QnNewWheelItem();
  void Layout(float angle, int slotIndex, const QnNewWheelInfo& itemInfo);
  void ResetColor();
  void AwardEffect();
  // The slot's value as it shows and as the prize reports carry it.
  static std::string RateText(double rate);

 private:
  platform::Color rewardColor;
  platform::Color xColor;
  platform::Color yColor;
};

}  // namespace reward
