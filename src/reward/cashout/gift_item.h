#pragma once
// One gift of the offline box: the closed gift the player taps, the opened one shown when it
// arrives, its glow and its idle animation.
#include <functional>

#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
class Animation;
class Button;
class Image;
}  // namespace platform

namespace reward::cashout {

class GiftItem : public platform::Component {
 public:
  static void Bind(platform::Binding<GiftItem>& b);

  platform::Ref<platform::Button> close;
  platform::Ref<platform::Transform> open;
  platform::Ref<platform::Image> bg;
  int index = 0;
  platform::Ref<platform::Animation> idle;
  std::function<void(int)> callback;

  void Init(int itemIndex, std::function<void(int)> action);
  void OpenGift();

  void Awake() override;
};

}  // namespace reward::cashout
