#pragma once
// The pause pop-up over the game screen: replay, continue, main screen, sound and vibration
// switches. Taps on bubbles are off while it is up.
#include <string_view>

#include "frame/singleton.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Toggle;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class PopupPause : public frame::Singleton<PopupPause> {
 public:
  static constexpr std::string_view kClassName = "PopupPause";
  static void Bind(platform::Binding<PopupPause>& b);

  platform::Ref<platform::Button> btnAgain;
  platform::Ref<platform::Button> btnContinue;
  platform::Ref<platform::Button> btnMain;
  platform::Ref<platform::Button> btnClose;
  platform::Ref<platform::Toggle> btnShake;
  platform::Ref<platform::Toggle> btnMusic;

  // Shown: the switches take the game data's state (running their handlers from the second
  // showing on) and taps stop; hidden: taps come back.
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

}  // namespace game
