#pragma once
// The restart pop-up: ends a lost run and sends the progress back to the first level. It comes
// after the level has ended.
#include <string_view>

#include "frame/singleton.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Text;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class PopupRestart : public frame::Singleton<PopupRestart> {
 public:
  static constexpr std::string_view kClassName = "PopupRestart";
  static void Bind(platform::Binding<PopupRestart>& b);

  platform::Ref<platform::Text> goal;
  platform::Ref<platform::Text> now;
  platform::Ref<platform::Button> again;
  platform::Ref<platform::Button> close;

  void OnEnable() override;
  void Start() override;
  // Level index and committed score back to 0 (PlayerData.CurLevel stays), then the main screen.
  void RestartFromFirstLevel();
};

}  // namespace game
