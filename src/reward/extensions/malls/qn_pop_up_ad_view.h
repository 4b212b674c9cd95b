#pragma once
// The pop-up advertisement: the promoted app's picture over the screen, a close button that comes
// in after three seconds and an open button that leads to the app's attribution link.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class Sprite;
}  // namespace platform

namespace reward {

struct QnPopUpAdConfig;

class QnPopUpAdView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnPopUpAdView>& b);

  static constexpr std::string_view kProductKey = "prdId";
  static constexpr std::string_view kSortKey = "sort";
  // A base link that already has a query takes the media source and product after "&".
  static constexpr std::string_view kQueryMarker = "?";
  static constexpr std::string_view kQueryJoiners[2] = {"&pid=", "&c="};
  static constexpr std::string_view kPlainJoiners[2] = {"?pid=", "&c="};
  static constexpr float kCloseDelay = 3;
  static constexpr float kCloseGrow = 0.5F;

  platform::Ref<platform::Button> close;
  platform::Ref<platform::Button> open;
  platform::Ref<platform::Image> img;
  platform::Ref<platform::Image> btn_img;
  std::shared_ptr<platform::Sprite> btn_img_en;
  std::shared_ptr<platform::Sprite> btn_img_id;
  std::shared_ptr<platform::Sprite> btn_img_br;

  void Start() override;
  void OnClose();
  void OnOpenClick();

  // The attribution link of a promoted app.
  static std::string Link(const QnPopUpAdConfig& config, std::string_view productId);
};

}  // namespace reward
