#pragma once
// The main screen: the first-game guide on the play button, play and the settings.
#include <string_view>

#include "frame/singleton.h"
#include "platform/core/object.h"

namespace platform {
class Button;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class UIMain : public frame::Singleton<UIMain> {
 public:
  static constexpr std::string_view kClassName = "UIMain";
  static constexpr std::string_view kPlayGuide = "PlayGuide";
  static constexpr std::string_view kPlayGuideDesc = "guide_play";
  static void Bind(platform::Binding<UIMain>& b);

  platform::Ref<platform::Button> setting;
  platform::Ref<platform::Button> play;

  void Start() override;
  void OnPlay();
};

}  // namespace game
