#pragma once
// The settings: music and vibration switches and the document links.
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

class UISet : public frame::Singleton<UISet> {
 public:
  static constexpr std::string_view kClassName = "UISet";
  static void Bind(platform::Binding<UISet>& b);

  platform::Ref<platform::Toggle> music;
  platform::Ref<platform::Toggle> shake;
  platform::Ref<platform::Button> BtnPrivacy;
  platform::Ref<platform::Button> BtnTerms;
  platform::Ref<platform::Button> close;

  void Start() override;
};

}  // namespace game
