#pragma once
// The seasonal gift box: grows in over a darkening backdrop with one of its pictures; its no-thanks
// button appears 3.5 s later. A tap pulses the box and hands over to the Christmas reward, whose
// paid answer closes the box; an advertisement closed early leaves it open.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Animation;
class Button;
class Image;
class Sprite;
}  // namespace platform

namespace reward {

class QnChristmasBoxView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnChristmasBoxView>& b);

  static constexpr float kGrowSeconds = 0.5F;
  static constexpr float kMaskAlpha = 0.6F;
  static constexpr float kNoThanksDelay = 3;
  static constexpr float kNoThanksGrow = 0.2F;
  static constexpr std::string_view kIdleClip = "box_idle";

  platform::Ref<platform::Button> boxBtn;
  platform::Ref<platform::Button> noThanksBtn;
  platform::Ref<platform::Animation> boxAni;
  std::vector<std::shared_ptr<platform::Sprite>> Sprites;
  platform::Ref<platform::Image> image;
  platform::Ref<platform::Image> mask;

  void Start() override;
  void CloseView() override { CloseView(false); }
  void CloseView(bool isClickQuit);
  void OpenBox();
  void PlayScaleAni();
};

}  // namespace reward
