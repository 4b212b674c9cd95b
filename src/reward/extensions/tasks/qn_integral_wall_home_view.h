#pragma once
// The offer wall's home pop-up: the offer's picture and a title picture in the player's language;
// open leads into the wall scrolled to the offer.
#include <memory>
#include <string_view>

#include "frame/locale/language_manager.h"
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

class QnIntegralWallHomeView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnIntegralWallHomeView>& b);

  static constexpr std::string_view kProductKey = "prdId";

  platform::Ref<platform::Button> close;
  platform::Ref<platform::Button> open;
  platform::Ref<platform::Image> img;
  platform::Ref<platform::Image> title_text;
  std::shared_ptr<platform::Sprite> title_en, title_id, title_br, title_ru;

  // The title picture of a language.
  std::shared_ptr<platform::Sprite> TitleFor(frame::ECountryCode language) const;

  void Start() override;
  void OnClose();
  void OnOpenClick();
};

}  // namespace reward
