#pragma once
// The first-game guide that hands over to the reward layer's wheel. Taps on bubbles are off while
// it is up.
#include <string_view>

#include "frame/singleton.h"
#include "platform/core/object.h"

namespace platform {
class Button;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class PopupGuide : public frame::Singleton<PopupGuide> {
 public:
  static constexpr std::string_view kClassName = "PopupGuide";
  static constexpr float kRemoveDelay = 1.0f;
  static void Bind(platform::Binding<PopupGuide>& b);

  platform::Ref<platform::Button> OK;

  void Awake() override;
  // Every deactivation (OK or Hide) opens the reward layer's wheel.
  void OnDisable() override;
  void OnOK();
};

}  // namespace game
