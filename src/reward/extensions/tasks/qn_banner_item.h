#pragma once
// A small clickable banner of another reward wall: the outside service's home placement or a web
// wall. It slides through the record's pictures between two slots, reports every picture shown
// and every click, and opens the wall on a click.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/net/config_model.h"
#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
class RectTransform;
}  // namespace platform

namespace reward {

class QnBannerItem : public platform::Component {
 public:
  static void Bind(platform::Binding<QnBannerItem>& b);

  // The last banner made; absent once it is destroyed.
  static platform::Ref<QnBannerItem> Instance;

  // The slots' children, the slot width, one slide's time.
  static constexpr std::string_view kStillName = "Still";
  static constexpr std::string_view kGifName = "Gif";
  static constexpr float kSlotWidth = 640;
  static constexpr float kSlideSeconds = 0.5F;
  // The type text of the slide report.
  static constexpr std::string_view kSlideType = "slide";

  // The two picture slots.
  std::vector<platform::Ref<platform::RectTransform>> items;
  std::shared_ptr<frame::BannerItem> bannerItem;
  std::int32_t showCount = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateItem(std::shared_ptr<frame::BannerItem> record);
  void Play();
  void SetImage(std::size_t slot, const std::string& url);

  // The position reported for the picture in view: (showCount mod L) + 1.
  static std::string Position(std::int32_t showCount, std::size_t count);

 private:
  void OnClick();
  void ReportShow(std::string_view type);
};

}  // namespace reward
